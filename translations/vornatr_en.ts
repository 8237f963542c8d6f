<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ArchiveCommand</name>
    <message>
        <source>argomento inatteso: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>opzione sconosciuta: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 richiede un valore</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>nessun comando</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>index richiede almeno un file o una cartella</source>
        <translation>index needs at least one file or folder</translation>
    </message>
    <message>
        <source>recall richiede --lot LOTTO</source>
        <translation>recall needs --lot LOT</translation>
    </message>
    <message>
        <source>find richiede --patient TESTO</source>
        <translation>find needs --patient TEXT</translation>
    </message>
    <message>
        <source>comando sconosciuto: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>file o cartella inesistente: %1
</source>
        <translation>no such file or folder: %1
</translation>
    </message>
    <message>
        <source>illeggibile: %1
</source>
        <translation>unreadable: %1
</translation>
    </message>
    <message>
        <source>non indicizzato: %1 (%2)
</source>
        <translation>not indexed: %1 (%2)
</translation>
    </message>
    <message>
        <source>%1 indicizzati, %2 illeggibili, %3 invariati</source>
        <translation>%1 indexed, %2 unreadable, %3 unchanged</translation>
    </message>
    <message>
        <source>, %1 non indicizzati</source>
        <translation>, %1 not indexed</translation>
    </message>
    <message>
        <source>errore dell&apos;archivio, indicizzazione interrotta: %1
</source>
        <translation>archive error, indexing stopped: %1
</translation>
    </message>
    <message>
        <source>errore dell&apos;archivio: %1
</source>
        <translation>archive error: %1
</translation>
    </message>
    <message>
        <source>impossibile scrivere l&apos;output
</source>
        <translation>cannot write the output
</translation>
    </message>
    <message>
        <source>Uso: vorna-archive [--database URL] COMANDO

Comandi:
  index PERCORSO...                 indicizza file e cartelle di acquisizioni (.csv, anche nelle sottocartelle)
  recall --lot LOTTO [--code CODICE] ogni impianto di un lotto, in CSV
  find --patient TESTO              ogni impianto dei pazienti il cui nome contiene TESTO, in CSV

URL: sqlite:PERCORSO oppure postgresql://[UTENTE@]HOST[:PORTA]/DATABASE
     (la password viene da ~/.pgpass o dal server; senza --database
     l&apos;archivio che usa il programma stesso)
Colonne CSV: patient,doctor,date,sector,code,lot,file (RFC 4180, UTF-8)
Più programmi possono indicizzare nello stesso archivio insieme. Un file che
l&apos;archivio rifiuta ancora dopo alcuni tentativi è elencato su stderr
(&quot;non indicizzato: PERCORSO (MOTIVO)&quot;) e contato nella riga di riepilogo
(&quot;N non indicizzati&quot;); gli altri file vengono indicizzati.
Stato di uscita: 0 riuscito, 1 errore, 2 uso errato, 3 alcuni file non indicizzati
</source>
        <translation>Usage: vorna-archive [--database URL] COMMAND

Commands:
  index PATH...                   index acquisition files and folders (.csv, recursively)
  recall --lot LOT [--code CODE]  every implant of a lot, as CSV
  find --patient TEXT             every implant of the patients whose name contains TEXT, as CSV

URL: sqlite:PATH or postgresql://[USER@]HOST[:PORT]/DATABASE
     (the password comes from ~/.pgpass or the server; without --database the
     archive the program itself uses)
CSV columns: patient,doctor,date,sector,code,lot,file (RFC 4180, UTF-8)
Several programs may index into one archive at once. A file the archive still
refuses after a few tries is listed on stderr (&quot;not indexed: PATH (REASON)&quot;) and
counted in the summary line (&quot;N not indexed&quot;); the other files are indexed.
Exit status: 0 success, 1 error, 2 wrong usage, 3 some files not indexed
</translation>
    </message>
    <message>
        <source>impossibile aprire l&apos;archivio %1: %2
</source>
        <translation>cannot open the archive %1: %2
</translation>
    </message>
</context>
<context>
    <name>ArchiveLocation</name>
    <message>
        <source>l&apos;URL sqlite non nomina alcun file</source>
        <translation>the sqlite URL names no file</translation>
    </message>
    <message>
        <source>non è l&apos;URL di un archivio: %1</source>
        <translation>not an archive URL: %1</translation>
    </message>
    <message>
        <source>atteso postgresql://[UTENTE@]HOST[:PORTA]/DATABASE (senza password: usare ~/.pgpass): %1</source>
        <translation>expected postgresql://[USER@]HOST[:PORT]/DATABASE (no password: use ~/.pgpass): %1</translation>
    </message>
    <message>
        <source>porta fuori intervallo: %1</source>
        <translation>port out of range: %1</translation>
    </message>
</context>
<context>
    <name>ArchiveSettingsWidget</name>
    <message>
        <source>Archivio</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Su questo computer (SQLite)</source>
        <translation>On this computer (SQLite)</translation>
    </message>
    <message>
        <source>Server PostgreSQL condiviso</source>
        <translation>Shared PostgreSQL server</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Nome database</source>
        <translation>Database name</translation>
    </message>
    <message>
        <source>Utente</source>
        <translation>User</translation>
    </message>
    <message>
        <source>La password non viene memorizzata dal programma: la fornisce il file delle password di PostgreSQL (~/.pgpass, su Windows %APPDATA%\postgresql\pgpass.conf) o l&apos;autenticazione del server.</source>
        <translation>The program never stores the password: PostgreSQL&apos;s password file (~/.pgpass, on Windows %APPDATA%\postgresql\pgpass.conf) or the server&apos;s authentication supplies it.</translation>
    </message>
</context>
<context>
    <name>ArchiveTable</name>
    <message>
        <source>Picco (Ncm)</source>
        <translation>Peak (Ncm)</translation>
    </message>
    <message>
        <source>Esito</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Il file non si trova più in %1</source>
        <translation>The file is no longer in %1</translation>
    </message>
</context>
<context>
    <name>ArchiveWindow</name>
    <message>
        <source>Archivio</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Ricerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Paziente</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Medico</source>
        <translation>Doctor</translation>
    </message>
    <message>
        <source>Settore</source>
        <translation>Sector</translation>
    </message>
    <message>
        <source>Codice prodotto</source>
        <translation>Product code</translation>
    </message>
    <message>
        <source>Lotto</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Dal</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Al</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Cerca</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Apri acquisizione</source>
        <translation>Open acquisition</translation>
    </message>
    <message>
        <source>Richiamo lotto</source>
        <translation>Lot recall</translation>
    </message>
    <message>
        <source>Archivio non raggiungibile: %1</source>
        <translation>Archive not reachable: %1</translation>
    </message>
    <message>
        <source>Il file non si trova più in %1</source>
        <translation>The file is no longer in %1</translation>
    </message>
    <message>
        <source>Impianti trovati: %1</source>
        <translation>Implants found: %1</translation>
    </message>
    <message>
        <source>Mostrati i primi %1 impianti: restringere la ricerca.</source>
        <translation>Showing the first %1 implants: narrow the search.</translation>
    </message>
    <message>
        <source>Ricerca in corso...</source>
        <translation>Searching...</translation>
    </message>
</context>
<context>
    <name>ColorComboBox</name>
    <message>
        <source>Arancione</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Marrone</source>
        <translation>Brown</translation>
    </message>
    <message>
        <source>Oliva</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Nero</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Rosso scuro</source>
        <translation>Dark red</translation>
    </message>
    <message>
        <source>Verde scuro</source>
        <translation>Dark green</translation>
    </message>
    <message>
        <source>Blu scuro</source>
        <translation>Dark blue</translation>
    </message>
    <message>
        <source>Ciano scuro</source>
        <translation>Dark cyan</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Magenta scuro</source>
        <translation>Dark magenta</translation>
    </message>
    <message>
        <source>Grigio</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Altro...</source>
        <translation>More...</translation>
    </message>
</context>
<context>
    <name>CueControls</name>
    <message>
        <source>Silenzia i segnali acustici</source>
        <translation>Mute the sound cues</translation>
    </message>
    <message>
        <source>Silenzia i segnali acustici della coppia (%1)</source>
        <translation>Mute the torque sound cues (%1)</translation>
    </message>
    <message>
        <source>Segnali acustici spenti: nessuna uscita audio</source>
        <translation>Sound cues off: no audio output</translation>
    </message>
    <message>
        <source>Segnali acustici disattivati nelle impostazioni</source>
        <translation>Sound cues switched off in the settings</translation>
    </message>
    <message>
        <source>Segnali acustici silenziati (%1 per riattivarli)</source>
        <translation>Sound cues muted (%1 to turn them back on)</translation>
    </message>
    <message>
        <source>Segnali acustici attivi (%1 per silenziarli)</source>
        <translation>Sound cues on (%1 to mute them)</translation>
    </message>
</context>
<context>
    <name>CueSettingsWidget</name>
    <message>
        <source>Segnali acustici</source>
        <translation>Sound cues</translation>
    </message>
    <message>
        <source>Segnali acustici della coppia durante l&apos;acquisizione</source>
        <translation>Torque sound cues during acquisition</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>GainNotice</name>
    <message>
        <source>Guadagno del dispositivo non inserito (Impostazioni, livello di servizio)</source>
        <translation>Device gain not entered (Settings, service level)</translation>
    </message>
</context>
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
    <message>
        <source>%1 (media %2)</source>
        <translation>%1 (average %2)</translation>
    </message>
    <message>
        <source>Sig/ra:</source>
        <translation>Patient:</translation>
    </message>
    <message>
        <source>Dottor:</source>
        <translation>Doctor:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Torque max (Ncm):</source>
        <translation>Peak torque (Ncm):</translation>
    </message>
    <message>
        <source>Settore anatomico:</source>
        <translation>Anatomical sector:</translation>
    </message>
    <message>
        <source>Codice prodotto:</source>
        <translation>Product code:</translation>
    </message>
    <message>
        <source>Lotto prodotto:</source>
        <translation>Product lot:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notes:</translation>
    </message>
</context>
<context>
    <name>ImplantPanel</name>
    <message>
        <source>Codice prodotto - lotto</source>
        <translation>Product code - lot</translation>
    </message>
    <message>
        <source>Coppia di soglia (Ncm)</source>
        <translation>Reference torque (Ncm)</translation>
    </message>
    <message>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <source>Settore anatomico</source>
        <translation>Anatomical sector</translation>
    </message>
    <message>
        <source>Colore grafico</source>
        <translation>Curve colour</translation>
    </message>
    <message>
        <source>11</source>
        <translation>11</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>13</source>
        <translation>13</translation>
    </message>
    <message>
        <source>14</source>
        <translation>14</translation>
    </message>
    <message>
        <source>15</source>
        <translation>15</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>17</source>
        <translation>17</translation>
    </message>
    <message>
        <source>18</source>
        <translation>18</translation>
    </message>
    <message>
        <source>21</source>
        <translation>21</translation>
    </message>
    <message>
        <source>22</source>
        <translation>22</translation>
    </message>
    <message>
        <source>23</source>
        <translation>23</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>25</source>
        <translation>25</translation>
    </message>
    <message>
        <source>26</source>
        <translation>26</translation>
    </message>
    <message>
        <source>27</source>
        <translation>27</translation>
    </message>
    <message>
        <source>28</source>
        <translation>28</translation>
    </message>
    <message>
        <source>31</source>
        <translation>31</translation>
    </message>
    <message>
        <source>32</source>
        <translation>32</translation>
    </message>
    <message>
        <source>33</source>
        <translation>33</translation>
    </message>
    <message>
        <source>34</source>
        <translation>34</translation>
    </message>
    <message>
        <source>35</source>
        <translation>35</translation>
    </message>
    <message>
        <source>36</source>
        <translation>36</translation>
    </message>
    <message>
        <source>37</source>
        <translation>37</translation>
    </message>
    <message>
        <source>38</source>
        <translation>38</translation>
    </message>
    <message>
        <source>41</source>
        <translation>41</translation>
    </message>
    <message>
        <source>42</source>
        <translation>42</translation>
    </message>
    <message>
        <source>43</source>
        <translation>43</translation>
    </message>
    <message>
        <source>44</source>
        <translation>44</translation>
    </message>
    <message>
        <source>45</source>
        <translation>45</translation>
    </message>
    <message>
        <source>46</source>
        <translation>46</translation>
    </message>
    <message>
        <source>47</source>
        <translation>47</translation>
    </message>
    <message>
        <source>48</source>
        <translation>48</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Data e ora</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>dd-MM-yyyy (HH:mm)</source>
        <translation>dd-MM-yyyy (HH:mm)</translation>
    </message>
</context>
<context>
    <name>JournalRecovery</name>
    <message>
        <source>Recupero acquisizione</source>
        <translation>Recover acquisition</translation>
    </message>
    <message>
        <source>Il programma non è stato chiuso regolarmente: un&apos;acquisizione non salvata è stata conservata.

Paziente: %1
Data: %2
Impianti: %3
Campioni: %4

Recuperarla?
Sì: l&apos;acquisizione viene ripristinata, ancora da salvare.
No: si riparte da vuoto; la copia resta conservata per %5 giorni.</source>
        <translation>The program did not end properly: an unsaved acquisition was kept.

Patient: %1
Date: %2
Implants: %3
Samples: %4

Recover it?
Yes: the acquisition is restored, still to be saved.
No: start empty; the copy is kept for %5 days.</translation>
    </message>
</context>
<context>
    <name>LinkNotice</name>
    <message>
        <source>Dispositivo Vorna non rilevato: nuovo tentativo ogni 2 secondi</source>
        <translation>Vorna device not detected: trying again every 2 seconds</translation>
    </message>
    <message>
        <source>Nessuna lettura: accendere il dispositivo o controllare la porta.</source>
        <translation>No reading: switch the device on or check the port.</translation>
    </message>
    <message>
        <source>Riconnesso</source>
        <translation>Reconnected</translation>
    </message>
    <message>
        <source>Acquisizione in pausa: i dati registrati sono conservati e, al ritorno del dispositivo, si potrà riprendere lo stesso impianto.</source>
        <translation>Acquisition paused: the data recorded is kept and, when the device is back, the same implant can be resumed.</translation>
    </message>
    <message>
        <source>Premere Pausa per riprendere l&apos;acquisizione dello stesso impianto, oppure Stop.</source>
        <translation>Press Pause to resume the acquisition of the same implant, or Stop.</translation>
    </message>
    <message>
        <source>In pausa</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>In pausa: la coppia non viene registrata</source>
        <translation>Paused: torque is not being recorded</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Dottor</source>
        <translation>Doctor</translation>
    </message>
    <message>
        <source>Sig./ra</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Kestrion SN: </source>
        <translation>Kestrion SN: </translation>
    </message>
    <message>
        <source>Ncm</source>
        <translation>Ncm</translation>
    </message>
    <message>
        <source>Ncm Max</source>
        <translation>Max Ncm</translation>
    </message>
    <message>
        <source>Media</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Batteria</source>
        <translation>Battery</translation>
    </message>
    <message>
        <source>Barra di sessione</source>
        <translation>Session toolbar</translation>
    </message>
    <message>
        <source>Barra dispositivo remoto</source>
        <translation>Meter toolbar</translation>
    </message>
    <message>
        <source>Nuovo</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Apri...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Stampa</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Esci</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Impostazioni</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Linea</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Trattini</source>
        <translation>Dashes</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>Linea puntata</source>
        <translation>Dash-dot line</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>Indice</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>About Vorna</source>
        <translation>About Vorna</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Sempre attivo</source>
        <translation>Always on</translation>
    </message>
    <message>
        <source>Cancella dati</source>
        <translation>Clear data</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Connetti/Disconnetti</source>
        <translation>Connect/Disconnect</translation>
    </message>
    <message>
        <source>Connetti/Disconnetti dispositivo</source>
        <translation>Connect or disconnect the meter</translation>
    </message>
    <message>
        <source>Mostra decimali</source>
        <translation>Show decimals</translation>
    </message>
    <message>
        <source>Anteprima stampa</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Stampa come pdf</source>
        <translation>Print as PDF</translation>
    </message>
    <message>
        <source>Fine</source>
        <translation>Thin</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>Medio</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>Grosso</source>
        <translation>Thick</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Ctrl+3</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pausa</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Reimposta lo zero</source>
        <translation>Reset the zero</translation>
    </message>
    <message>
        <source>Italiano</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Inglese</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Attenzione!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>L&apos;impianto selezionato contiene dei dati non salvati.
Lo si vuole eliminare comunque?</source>
        <translation>The selected implant contains unsaved data.
Do you want to delete it anyway?</translation>
    </message>
    <message>
        <source>Imp %1</source>
        <translation>Imp %1</translation>
    </message>
    <message>
        <source>Cancellazione dati</source>
        <translation>Clear data</translation>
    </message>
    <message>
        <source>Cliccando &quot;Ok&quot; verranno cancellati tutti i dati di tutti i grafici.
Si vuol continuare comunque?</source>
        <translation>Clicking &quot;OK&quot; will delete all the data of all the graphs.
Do you want to continue anyway?</translation>
    </message>
    <message>
        <source>Dati modificati</source>
        <translation>Data modified</translation>
    </message>
    <message>
        <source>Sono presenti dati non salvati.
Vuoi salvare questi dati?</source>
        <translation>There is unsaved data.
Do you want to save this data?</translation>
    </message>
    <message>
        <source>Studio Dentistico</source>
        <translation>Dental Practice</translation>
    </message>
    <message>
        <source>Connessione a Vorna in corso...</source>
        <translation>Connecting to Vorna...</translation>
    </message>
    <message>
        <source>Disconnessione da Vorna in corso...</source>
        <translation>Disconnecting from Vorna...</translation>
    </message>
    <message>
        <source>Connessione</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Attendere, prego...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Dati mancanti</source>
        <translation>Missing data</translation>
    </message>
    <message>
        <source>Controllare di aver inserito codice prodotto, lotto e settore anatomico!</source>
        <translation>Please check that the product code, lot and anatomical sector have been entered.</translation>
    </message>
    <message>
        <source>Richiesta di stop</source>
        <translation>Confirm stop</translation>
    </message>
    <message>
        <source>Acquisizione sospesa.
Vuoi veramente fermare l&apos;acquisizione?</source>
        <translation>Acquisition suspended.
Do you really want to stop the acquisition?</translation>
    </message>
    <message>
        <source>L&apos;impianto corrente contiene dati. Continuando, verranno cancellati.
Continuare comunque?</source>
        <translation>The current implant contains data. If you continue, it will be deleted.
Continue anyway?</translation>
    </message>
    <message>
        <source>Stato stampa</source>
        <translation>Print status</translation>
    </message>
    <message>
        <source>Il report non è stato scritto nel file: %1
%2</source>
        <translation>The report was not written to the file: %1
%2</translation>
    </message>
    <message>
        <source>Il nome indica una cartella.</source>
        <translation>The name refers to a folder.</translation>
    </message>
    <message>
        <source>La cartella non esiste.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Il file è protetto da scrittura.</source>
        <translation>The file is write-protected.</translation>
    </message>
    <message>
        <source>Non si può scrivere nella cartella.</source>
        <translation>The folder cannot be written to.</translation>
    </message>
    <message>
        <source>Il file è vuoto.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Il file non può essere scritto.</source>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <source>Salva file</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Csv file (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Errore in fase di scrittura</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Non è stato possibile salvare il file %1.</source>
        <translation>The file %1 could not be saved.</translation>
    </message>
    <message>
        <source>Il file %1 esiste già.
Vuoi sostituirlo?</source>
        <translation>The file %1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Errore in fase di lettura</source>
        <translation>Read error</translation>
    </message>
    <message>
        <source>Si è verificato un errore inatteso durante la lettura del file </source>
        <translation>An unexpected error occurred while reading the file </translation>
    </message>
    <message>
        <source>Il file potrebbe essere corrotto.</source>
        <translation>The file may be corrupted.</translation>
    </message>
    <message>
        <source>La stampa su %1 non è riuscita.</source>
        <translation>Printing on %1 failed.</translation>
    </message>
    <message>
        <source>Impossibile scrivere il giornale di recupero: l&apos;acquisizione prosegue senza copia di sicurezza.</source>
        <translation>The recovery journal cannot be written: the acquisition goes on without a safety copy.</translation>
    </message>
    <message>
        <source>Archivio</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>L&apos;archivio non è raggiungibile. Le acquisizioni vengono salvate normalmente e saranno archiviate quando l&apos;archivio sarà di nuovo disponibile.</source>
        <translation>The archive cannot be reached. Acquisitions are saved as usual and will be archived when the archive is available again.</translation>
    </message>
    <message>
        <source>Fermare l&apos;acquisizione prima di aprire un file.</source>
        <translation>Stop the acquisition before opening a file.</translation>
    </message>
    <message>
        <source>Vista chirurgo</source>
        <translation>Surgery readout</translation>
    </message>
    <message>
        <source>Coppia in grande per il chirurgo</source>
        <translation>Large torque readout for the surgeon</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Segnale acustico oltre il limite</source>
        <translation>Sound above the upper bound</translation>
    </message>
    <message>
        <source>Anteprima riepilogo</source>
        <translation>Summary preview</translation>
    </message>
    <message>
        <source>Stampa riepilogo</source>
        <translation>Print summary</translation>
    </message>
    <message>
        <source>Riepilogo come pdf</source>
        <translation>Summary as PDF</translation>
    </message>
    <message>
        <source>1 pagina stampata sul file: %1</source>
        <translation>1 page printed to file: %1</translation>
    </message>
    <message>
        <source>%1 pagine stampate sul file: %2</source>
        <translation>%1 pages printed to file: %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Riepilogo seduta</source>
        <translation>Session &amp;summary</translation>
    </message>
    <message>
        <source>&amp;Strumenti</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Grafico</source>
        <translation>&amp;Graph</translation>
    </message>
    <message>
        <source>&amp;Stile</source>
        <translation>&amp;Style</translation>
    </message>
    <message>
        <source>Spessore &amp;linea</source>
        <translation>Line &amp;width</translation>
    </message>
    <message>
        <source>&amp;Dati</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>D&amp;ispositivo</source>
        <translation>De&amp;vice</translation>
    </message>
    <message>
        <source>&amp;Lingua</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Acquisizione</source>
        <translation>&amp;Acquisition</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message>
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message>
        <source>Nuovo impianto</source>
        <translation>New implant</translation>
    </message>
    <message>
        <source>Aggiunge un impianto, come la scheda &quot;...&quot;</source>
        <translation>Adds an implant, as the &quot;...&quot; tab does</translation>
    </message>
    <message>
        <source>F8</source>
        <translation>F8</translation>
    </message>
</context>
<context>
    <name>MeasuresArea</name>
    <message>
        <source>Ncm·s</source>
        <translation>Ncm·s</translation>
    </message>
    <message>
        <source>Inserimento</source>
        <translation>Insertion</translation>
    </message>
    <message>
        <source>Sopra soglia</source>
        <translation>Above ref.</translation>
    </message>
    <message>
        <source>Esito</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Coppia finale</source>
        <translation>Final torque</translation>
    </message>
    <message>
        <source>Valore medio</source>
        <translation>Mean torque</translation>
    </message>
</context>
<context>
    <name>MeasuresText</name>
    <message>
        <source>Banda (Ncm)</source>
        <translation>Band (Ncm)</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Coppia finale (Ncm)</source>
        <translation>Final torque (Ncm)</translation>
    </message>
    <message>
        <source>Valore medio (Ncm)</source>
        <translation>Mean torque (Ncm)</translation>
    </message>
    <message>
        <source>Integrale coppia-tempo (Ncm·s)</source>
        <translation>Torque-time integral (Ncm·s)</translation>
    </message>
    <message>
        <source>Tempo di inserimento</source>
        <translation>Insertion time</translation>
    </message>
    <message>
        <source>Tempo sopra soglia</source>
        <translation>Time above reference</translation>
    </message>
    <message>
        <source>Esito</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Episodi di coppia</source>
        <translation>Torque episodes</translation>
    </message>
    <message>
        <source>%1 episodi di coppia, pause escluse</source>
        <translation>%1 torque episodes, idle time left out</translation>
    </message>
</context>
<context>
    <name>PortFailureText</name>
    <message>
        <source>La porta %1 non esiste: adattatore scollegato o nome della porta errato.</source>
        <translation>Port %1 does not exist: the adapter is unplugged or the port name is wrong.</translation>
    </message>
    <message>
        <source>La porta %1 è occupata da un altro programma: chiuderlo.</source>
        <translation>Port %1 is in use by another program: close it.</translation>
    </message>
    <message>
        <source>Il sistema nega l&apos;accesso alla porta %1 a questo utente.</source>
        <translation>The system refuses this user access to port %1.</translation>
    </message>
    <message>
        <source>La porta %1 non si apre.</source>
        <translation>Port %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Nessuna porta impostata (Strumenti, Impostazioni).</source>
        <translation>No port set (Tools, Settings).</translation>
    </message>
</context>
<context>
    <name>RecallReport</name>
    <message>
        <source>Richiamo lotto %1</source>
        <translation>Recall of lot %1</translation>
    </message>
    <message>
        <source>Richiamo lotto %1, codice %2</source>
        <translation>Recall of lot %1, code %2</translation>
    </message>
    <message>
        <source>Paziente</source>
        <translation>Patient</translation>
    </message>
    <message>
        <source>Medico</source>
        <translation>Doctor</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Settore</source>
        <translation>Sector</translation>
    </message>
    <message>
        <source>Codice</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Lotto</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>(mancante) %1</source>
        <translation>(missing) %1</translation>
    </message>
    <message>
        <source>Pagina %1 di %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Impianti trovati: %1</source>
        <translation>Implants found: %1</translation>
    </message>
</context>
<context>
    <name>RecallView</name>
    <message>
        <source>Lotto</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Codice prodotto (facoltativo)</source>
        <translation>Product code (optional)</translation>
    </message>
    <message>
        <source>Richiama</source>
        <translation>Recall</translation>
    </message>
    <message>
        <source>Esporta CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Anteprima di stampa</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Stampa...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Inserire il lotto da richiamare.</source>
        <translation>Enter the lot to recall.</translation>
    </message>
    <message>
        <source>Archivio non raggiungibile: %1</source>
        <translation>Archive not reachable: %1</translation>
    </message>
    <message>
        <source>Esporta CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Csv file (*.csv)</source>
        <translation>Csv file (*.csv)</translation>
    </message>
    <message>
        <source>Non è stato possibile scrivere il file %1.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Stato stampa</source>
        <translation>Print status</translation>
    </message>
    <message>
        <source>La stampa non è riuscita.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>Impianti trovati: %1</source>
        <translation>Implants found: %1</translation>
    </message>
    <message>
        <source>Ricerca in corso...</source>
        <translation>Searching...</translation>
    </message>
</context>
<context>
    <name>SessionSummary</name>
    <message>
        <source>Integrale (Ncm·s)</source>
        <translation>Integral (Ncm·s)</translation>
    </message>
    <message>
        <source>Impianto</source>
        <translation>Implant</translation>
    </message>
    <message>
        <source>Settore</source>
        <translation>Sector</translation>
    </message>
    <message>
        <source>Codice</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Lotto</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Picco (Ncm)</source>
        <translation>Peak (Ncm)</translation>
    </message>
    <message>
        <source>Finale (Ncm)</source>
        <translation>Final (Ncm)</translation>
    </message>
    <message>
        <source>Riepilogo seduta</source>
        <translation>Session summary</translation>
    </message>
    <message>
        <source>La stampa del riepilogo su %1 non è riuscita.</source>
        <translation>Printing the summary on %1 failed.</translation>
    </message>
    <message>
        <source>Il riepilogo non è stato scritto nel file: %1
%2</source>
        <translation>The summary was not written to the file: %1
%2</translation>
    </message>
    <message>
        <source>Riepilogo scritto nel file: %1</source>
        <translation>Summary written to the file: %1</translation>
    </message>
    <message>
        <source>riepilogo</source>
        <comment>the end of the summary&apos;s suggested file name</comment>
        <translation>summary</translation>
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
        <translation>Security violation</translation>
    </message>
    <message>
        <source>E&apos; stato superato il limite massimo di tentativi di inserimento della password.
Per motivi di sicurezza, l&apos;applicazione verrà chiusa.</source>
        <translation>The maximum number of password attempts has been exceeded.
For security reasons, the application will now close.</translation>
    </message>
    <message>
        <source>es. COM5, 5 o /dev/ttyUSB0</source>
        <translation>e.g. COM5, 5 or /dev/ttyUSB0</translation>
    </message>
    <message>
        <source>Porte presenti</source>
        <translation>Ports present</translation>
    </message>
    <message>
        <source>Le porte seriali presenti ora sul computer; la scelta va nel campo della porta</source>
        <translation>The serial ports present on this computer now; the one chosen goes into the port field</translation>
    </message>
    <message>
        <source>Nessuna porta seriale trovata</source>
        <translation>No serial port found</translation>
    </message>
    <message>
        <source>Scegliere una porta...</source>
        <translation>Choose a port...</translation>
    </message>
</context>
<context>
    <name>SettingsResetNotice</name>
    <message>
        <source>Le impostazioni salvate erano danneggiate. Quelle leggibili sono state mantenute, le altre riportate ai valori predefiniti.</source>
        <translation>The saved settings were damaged. Those that could be read have been kept, the others reset to their defaults.</translation>
    </message>
</context>
<context>
    <name>SurgeryReadout</name>
    <message>
        <source>Vista chirurgo</source>
        <translation>Surgery readout</translation>
    </message>
    <message>
        <source>Picco %1 Ncm</source>
        <translation>Peak %1 Ncm</translation>
    </message>
    <message>
        <source>Banda %1 - %2 Ncm</source>
        <translation>Band %1 - %2 Ncm</translation>
    </message>
    <message>
        <source>In pausa</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>Sotto</source>
        <translation>Under</translation>
    </message>
    <message>
        <source>Nel range</source>
        <translation>In range</translation>
    </message>
    <message>
        <source>Sopra</source>
        <translation>Over</translation>
    </message>
</context>
</TS>
