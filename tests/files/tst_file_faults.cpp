// Saving where the disk or the place refuses it: the save fails with a reason,
// the implants stay unsaved and whatever stood at the target is unharmed.
#include "files/acquisitionfile.h"
#include "model/acquisition.h"
#include "model/implant.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TstFileFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveOntoFullDevice();
    void saveIntoReadOnlyPlace();
    void targetReplacedByFolderMeanwhile();
    void lockedTargetKeepsItsReadersWhole();
    void readOnlyTargetIsKept();

private:
    const Acquisition &implants() const { return *acquisition; }
    bool allUnsaved() const
    {
        for (const Implant *implant : acquisition->implants()) {
            if (!implant->unsaved)
                return false;
        }
        return true;
    }

    QTemporaryDir dir;
    std::unique_ptr<Acquisition> acquisition;
};

void TstFileFaults::init()
{
    acquisition = std::make_unique<Acquisition>();
    for (int i = 0; i < 2; ++i) {
        Implant *implant = acquisition->append();
        implant->reference = 35.0;
        implant->tolerance = 5.0;
        for (int s = 0; s < 500; ++s)
            implant->add(s * 0.02, 10.0 + s % 7);
    }
    QVERIFY(allUnsaved());
}

void TstFileFaults::cleanup()
{
    acquisition.reset();
}

// A full disk as /dev/full shows it: every write fails for lack of space. A
// privileged run uses its own node of that device, so that a failure here
// can never replace the system's.
void TstFileFaults::saveOntoFullDevice()
{
    QString device = QStringLiteral("/dev/full");
    const QString own = dir.filePath(QStringLiteral("full"));
    if (mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        device = own;
    else if (geteuid() == 0)
        QSKIP("cannot make a private full device");
    QString error;
    QVERIFY(!AcquisitionFile::save(device, implants(), &error));
    QVERIFY2(!error.isEmpty(), "no reason given");
    QVERIFY(allUnsaved());
    struct stat node
    {
    };
    QCOMPARE(stat(QFile::encodeName(device).constData(), &node), 0);
    QVERIFY(S_ISCHR(node.st_mode));
}

// A read-only file system refuses even a privileged user.
void TstFileFaults::saveIntoReadOnlyPlace()
{
    QString error;
    QVERIFY(
        !AcquisitionFile::save(QStringLiteral("/proc/vorna-acquisition.csv"), implants(), &error));
    QVERIFY2(!error.isEmpty(), "no reason given");
    QVERIFY(allUnsaved());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/vorna-acquisition.csv")));
}

// Between two saves someone puts a folder where the file was.
void TstFileFaults::targetReplacedByFolderMeanwhile()
{
    const QString path = dir.filePath(QStringLiteral("replaced.csv"));
    QString error;
    QVERIFY(AcquisitionFile::save(path, implants(), &error));
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    QFile inside(path + QStringLiteral("/keep.txt"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.write("kept");
    inside.close();
    acquisition->at(0)->add(20.0, 12.0);
    QVERIFY(!AcquisitionFile::save(path, implants(), &error));
    QVERIFY2(!error.isEmpty(), "no reason given");
    QVERIFY(acquisition->at(0)->unsaved);
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(contents(path + QStringLiteral("/keep.txt")), QByteArray("kept"));
}

// Another program holds the old file open and locked while we save over it:
// it goes on reading the whole old file, never a mix of old and new.
void TstFileFaults::lockedTargetKeepsItsReadersWhole()
{
    const QString path = dir.filePath(QStringLiteral("locked.csv"));
    QString error;
    QVERIFY(AcquisitionFile::save(path, implants(), &error));
    const QByteArray old = contents(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(flock(fd, LOCK_EX), 0);

    for (Implant *implant : acquisition->implants())
        implant->add(30.0, 25.0);
    QVERIFY(AcquisitionFile::save(path, implants(), &error));
    QByteArray seen(old.size() + 100, '\0');
    const ssize_t got = ::pread(fd, seen.data(), size_t(seen.size()), 0);
    ::close(fd);
    QCOMPARE(seen.left(int(got)), old);
    QVERIFY(contents(path) != old);
    QVERIFY(contents(path).contains("30,\t25"));
}

// A file the user may not write is not replaced behind their back.
void TstFileFaults::readOnlyTargetIsKept()
{
    if (geteuid() == 0)
        QSKIP("a privileged user may write anything");
    const QString path = dir.filePath(QStringLiteral("readonly.csv"));
    QString error;
    QVERIFY(AcquisitionFile::save(path, implants(), &error));
    const QByteArray old = contents(path);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    acquisition->at(0)->add(20.0, 12.0);
    QVERIFY(!AcquisitionFile::save(path, implants(), &error));
    QVERIFY2(!error.isEmpty(), "no reason given");
    QVERIFY(acquisition->at(0)->unsaved);
    QCOMPARE(contents(path), old);
}

QTEST_MAIN(TstFileFaults)
#include "tst_file_faults.moc"
