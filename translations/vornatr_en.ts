<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>Graph</name>
    <message>
        <source>Tempo</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Torque</source>
        <translation>Torque</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Vorna settings</source>
        <translation>Vorna Settings</translation>
    </message>
    <message>
        <source>Porta seriale</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Licenza a</source>
        <translation>Licensed to</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Inserire la password di modifica delle impostazioni:</source>
        <translation>Enter the password to change the settings:</translation>
    </message>
    <message>
        <source>(Tentativo %1 di 3)</source>
        <translation>(Attempt %1 of 3)</translation>
    </message>
    <message>
        <source>Sicurezza violata</source>
        <translation>Security Violation</translation>
    </message>
    <message>
        <source>E&apos; stato superato il limite massimo di tentativi di inserimento della password.
Per motivi di sicurezza, l&apos;applicazione verrà chiusa.</source>
        <translation>The maximum number of password attempts has been exceeded.
For security reasons, the application will now close.</translation>
    </message>
</context>
</TS>
