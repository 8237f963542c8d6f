#ifndef VORNA_MODEL_ACQUISITION_H
#define VORNA_MODEL_ACQUISITION_H

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>

class Implant;

// One acquisition: the doctor, the patient and the implants in tab order.
// It owns its implants. No widgets: the window shows it, the file, the
// journal and the archive read and write it.
class Acquisition : public QObject
{
    Q_OBJECT

public:
    explicit Acquisition(QObject *parent = nullptr);
    ~Acquisition() override;

    QString doctor() const { return doctorName; }
    QString patient() const { return patientName; }

    const QList<Implant *> &implants() const { return implantList; }
    int size() const { return implantList.size(); }
    bool isEmpty() const { return implantList.isEmpty(); }
    Implant *at(int index) const { return implantList.value(index); }
    int indexOf(const Implant *implant) const;

    // A new implant at the end, with the defaults of a new implant and the
    // next colour of the palette.
    Implant *append();
    // Removes and destroys the implant at this place.
    void remove(int index);
    // Removes and destroys every implant; what was edited goes with them.
    void clear();

    // Some implant holds samples or edits not yet saved, or doctor or
    // patient were edited since.
    bool unsaved() const;
    // Written to or read from a file: nothing is unsaved any more.
    void markSaved();

    // The name of the implant at this place, as its tab and the papers show it.
    static QString implantLabel(int index);

public slots:
    // As read (a file, the journal, the remembered doctor): not an edit.
    void setDoctor(const QString &name);
    void setPatient(const QString &name);
    // The user's edit: a change is unsaved data.
    void editDoctor(const QString &name);
    void editPatient(const QString &name);

signals:
    void implantAdded(Implant *implant);
    void implantRemoved(int index);
    void peopleChanged();

private:
    QString doctorName;
    QString patientName;
    bool peopleEdited = false;
    QList<Implant *> implantList;
};

#endif
