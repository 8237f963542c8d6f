// Drives the real program from inside its own process for the journal's kill
// test. Qt loads it as a generic plugin (QT_QPA_GENERIC_PLUGINS with
// QT_PLUGIN_PATH), so the program itself has no test hook. Once the meter is
// connected it fills in the implant, starts an acquisition and then, every
// 100 ms, writes what the window holds to the status file named in the
// plugin's spec ("vornakilldriver:/path/to/status"): the fields it entered
// and every sample of the implant's curve. Message boxes are dismissed and
// noted in the status file.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabWidget>
#include <QTimer>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

namespace {

class KillDriver : public QObject
{
public:
    explicit KillDriver(const QString &statusPath) : status(statusPath)
    {
        connect(&timer, &QTimer::timeout, this, &KillDriver::step);
        timer.start(100);
    }

private:
    QMainWindow *window() const
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *main = qobject_cast<QMainWindow *>(widget); main && main->isVisible())
                return main;
        }
        return nullptr;
    }

    template <typename T> T *child(const char *name) const
    {
        QMainWindow *main = window();
        return main ? main->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    void step()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            notes += QStringLiteral("box=") + box->windowTitle() + QLatin1Char('\n');
            box->reject();
        }
        auto *start = child<QAction>("actionStartStop");
        if (!start)
            return;
        if (!started) {
            if (!start->isEnabled()) {
                connectedFor.invalidate();
                return;
            }
            if (!connectedFor.isValid())
                connectedFor.start();
            // The set point and gain go out first, after the port opens.
            if (connectedFor.elapsed() < 2500)
                return;
            fillIn();
            start->trigger();
            started = true;
        }
        writeStatus();
    }

    void fillIn()
    {
        child<QLineEdit>("drLineEdit")->setText(QStringLiteral("Dr Neri"));
        child<QLineEdit>("mrLineEdit")->setText(QStringLiteral("Gialli Anna"));
        child<QComboBox>("codeComboBox")->setEditText(QStringLiteral("IMP-4.1x10"));
        child<QComboBox>("lotComboBox")->setEditText(QStringLiteral("LOT-778"));
        child<QComboBox>("sectorComboBox")->setCurrentIndex(5);
        child<QDoubleSpinBox>("limitSpinbox")->setValue(35.5);
        child<QDoubleSpinBox>("toleranceSpinbox")->setValue(4.5);
        child<QPlainTextEdit>("notesTextEdit")->setPlainText(QStringLiteral("osso D2\nsecondo"));
    }

    QwtPlotCurve *dataCurve() const
    {
        auto *tabs = child<QTabWidget>("graphTabs");
        auto *plot = tabs && tabs->count() > 0 ? tabs->widget(0)->findChild<QwtPlot *>() : nullptr;
        if (!plot)
            return nullptr;
        QwtPlotCurve *longest = nullptr;
        for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
            auto *curve = static_cast<QwtPlotCurve *>(item);
            if (!longest || curve->dataSize() > longest->dataSize())
                longest = curve;
        }
        return longest;
    }

    void writeStatus()
    {
        QByteArray text;
        auto field = [&](const char *key, const QString &value) {
            text += QByteArray(key) + '=' + value.toUtf8().toPercentEncoding() + '\n';
        };
        field("acquiring", child<QAction>("actionStartStop")->isChecked() ? "1" : "0");
        field("doctor", child<QLineEdit>("drLineEdit")->text());
        field("patient", child<QLineEdit>("mrLineEdit")->text());
        field("code", child<QComboBox>("codeComboBox")->currentText());
        field("lot", child<QComboBox>("lotComboBox")->currentText());
        field("sector", child<QComboBox>("sectorComboBox")->currentText());
        field("notes", child<QPlainTextEdit>("notesTextEdit")->toPlainText());
        text += notes.toUtf8();
        if (QwtPlotCurve *curve = dataCurve()) {
            for (size_t i = 0; i < curve->dataSize(); ++i) {
                const QPointF p = curve->sample(int(i));
                text += "sample=" + QByteArray::number(p.x(), 'g', 17) + ' ' +
                        QByteArray::number(p.y(), 'g', 17) + '\n';
            }
        }
        QSaveFile file(status);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
            file.commit();
        }
    }

    QString status;
    QString notes;
    QTimer timer;
    QElapsedTimer connectedFor;
    bool started = false;
};

} // namespace

class KillDriverPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "killdriver.json")

public:
    QObject *create(const QString &key, const QString &specification) override
    {
        if (key.compare(QLatin1String("vornakilldriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new KillDriver(specification);
    }
};

#include "killdriverplugin.moc"
