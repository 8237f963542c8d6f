// The framed readout of a changing measure: it looks as the QLabel it
// replaced, and a new text reaches the layout only when it needs more room.
#include "helpers/eventcounter.h"
#include "readouts/readoutlabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QtTest>

class TestReadoutLabel : public QObject
{
    Q_OBJECT

private slots:
    void looksLikeALabel_data();
    void looksLikeALabel();
    void newTextRepaintsWithoutALayout();
    void widerTextAsksForRoom();
    void largerFontAsksForRoom();
};

namespace {
template <class Label>
void dress(Label &label, Qt::Alignment alignment, bool coloured, const QString &text)
{
    label.setMinimumSize(64, 22);
    label.setFrameShape(QFrame::Box);
    label.setAlignment(alignment);
    if (coloured) {
        label.setAutoFillBackground(true);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, QColor(0xd6, 0xf5, 0xd6));
        palette.setColor(QPalette::WindowText, QColor(0x10, 0x50, 0x10));
        label.setPalette(palette);
    }
    label.setText(text);
}

// Lets the queued layouts climb up to the window, one level a pass.
void settle()
{
    for (int pass = 0; pass < 8; ++pass)
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A right-aligned readout over its caption in a grid, as in the measures area.
struct ReadoutWindow
{
    explicit ReadoutWindow(const QString &text) : grid(new QGridLayout(&window))
    {
        dress(*readout, Qt::AlignRight | Qt::AlignVCenter, false, text);
        grid->addWidget(readout, 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Coppia finale")), 1, 0);
    }
    // Shown, exposed and laid out.
    bool show()
    {
        window.show();
        const bool exposed = QTest::qWaitForWindowExposed(&window);
        settle();
        return exposed;
    }

    QWidget window;
    QGridLayout *grid;
    ReadoutLabel *readout = new ReadoutLabel;
};
} // namespace

void TestReadoutLabel::looksLikeALabel_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("coloured");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("a number on the right") << right << false << QStringLiteral("35,2") << QSize();
    QTest::newRow("seconds") << right << false << QStringLiteral("12,4 s") << QSize(90, 26);
    QTest::newRow("a dash") << right << false << QStringLiteral("-") << QSize();
    QTest::newRow("empty") << right << false << QString() << QSize();
    QTest::newRow("a coloured verdict, centred")
        << int(Qt::AlignCenter) << true << QStringLiteral("Nel range") << QSize(110, 30);
    QTest::newRow("on the left, top")
        << int(Qt::AlignLeft | Qt::AlignTop) << false << QStringLiteral("1234,5") << QSize(80, 40);
    QTest::newRow("wider than the least size")
        << right << false << QStringLiteral("Fuori range superiore") << QSize();
}

// Same text, frame, alignment and colours: the same size asked for and the
// same pixels, at the size each asks for and in a larger box.
void TestReadoutLabel::looksLikeALabel()
{
    QFETCH(int, alignment);
    QFETCH(bool, coloured);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QLabel label;
    ReadoutLabel readout;
    dress(label, Qt::Alignment(alignment), coloured, text);
    dress(readout, Qt::Alignment(alignment), coloured, text);
    QCOMPARE(readout.sizeHint(), label.sizeHint());
    QCOMPARE(readout.minimumSizeHint(), label.minimumSizeHint());
    QCOMPARE(readout.text(), text);
    const QSize shown = size.isValid() ? size : label.sizeHint();
    label.resize(shown);
    readout.resize(shown);
    QCOMPARE(readout.grab().toImage(), label.grab().toImage());
}

void TestReadoutLabel::newTextRepaintsWithoutALayout()
{
    ReadoutWindow shown(QStringLiteral("0,0"));
    QVERIFY(shown.show());
    ReadoutLabel *readout = shown.readout;
    EventCounter requests(&shown.window, QEvent::LayoutRequest);
    QString last;
    for (int i = 0; i < 200; ++i) {
        last = QString::number(i * 0.7, 'f', 1);
        readout->setText(last);
        QApplication::processEvents();
    }
    QCOMPARE(requests.count, 0);
    QCOMPARE(readout->text(), last);
    // What is on screen is the new text, as a label would paint it.
    QLabel label;
    dress(label, Qt::AlignRight | Qt::AlignVCenter, false, readout->text());
    label.resize(readout->size());
    const auto image = [](QWidget *widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(image(readout), image(&label));
}

void TestReadoutLabel::widerTextAsksForRoom()
{
    ReadoutWindow shown(QStringLiteral("1,0"));
    QVERIFY(shown.show());
    ReadoutLabel *readout = shown.readout;
    EventCounter requests(&shown.window, QEvent::LayoutRequest);
    const QString wide = QStringLiteral("Un testo più largo della casella");
    readout->setText(wide);
    settle();
    QVERIFY(requests.count > 0);
    QLabel label;
    dress(label, Qt::AlignRight | Qt::AlignVCenter, false, wide);
    QCOMPARE(readout->sizeHint(), label.sizeHint());
    QVERIFY(shown.grid->sizeHint().width() >= label.sizeHint().width());
    // A shorter text keeps the room: the column does not jump back and forth.
    readout->setText(QStringLiteral("2,0"));
    QCOMPARE(readout->sizeHint(), label.sizeHint());
}

void TestReadoutLabel::largerFontAsksForRoom()
{
    ReadoutLabel readout;
    dress(readout, Qt::AlignRight | Qt::AlignVCenter, false, QStringLiteral("48,5"));
    QFont large = readout.font();
    large.setPointSize(large.pointSize() * 4);
    readout.setFont(large);
    QLabel label;
    dress(label, Qt::AlignRight | Qt::AlignVCenter, false, QStringLiteral("48,5"));
    label.setFont(large);
    QCOMPARE(readout.sizeHint(), label.sizeHint());
}

QTEST_MAIN(TestReadoutLabel)
#include "tst_readoutlabel.moc"
