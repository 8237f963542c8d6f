/*
 * Checks the colour combo box. The standard list holds at least ten colours and starts with black.
 * An optional dialog entry goes last, outside colorCount() and with no valid colour. Setting a
 * colour selects a listed one or adds a new one, without announcing it. A picked row is announced
 * as its colour, and a cancelled dialog changes nothing.
 */
#include "helpers/modalscript.h"
#include "workspace/colorcombobox.h"

#include <QColorDialog>
#include <QtTest>

class TestColorComboBox : public QObject
{
    Q_OBJECT

private slots:
    void standardColorsAndDialogEntry();
    void setCurrentColorSelectsOrAdds_data();
    void setCurrentColorSelectsOrAdds();
    void choosingAColorAnnouncesIt();
    void cancelledDialogKeepsTheColor();
};

void TestColorComboBox::standardColorsAndDialogEntry()
{
    ColorComboBox box;
    box.setStandardColors();
    const int colors = box.colorCount();
    // At least ten standard colours, and with the dialog off every item of the box is a colour.
    QVERIFY(colors >= 10);
    QCOMPARE(box.count(), colors);
    QCOMPARE(box.color(0), QColor(Qt::black));

    // Enabling the dialog adds one item after the colours; colorCount() still counts only the
    // colours, and color() of that last row is an invalid QColor.
    box.setColorDialogEnabled(true);
    QCOMPARE(box.count(), colors + 1);
    QCOMPARE(box.colorCount(), colors);
    QVERIFY(!box.color(colors).isValid());
}

void TestColorComboBox::setCurrentColorSelectsOrAdds_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("added");
    QTest::newRow("standard") << QColor(Qt::darkRed) << false;
    // The reference and band lines' colours are no curve colours of the list.
    QTest::newRow("a band line's red") << QColor(Qt::red) << true;
    // The added column says whether setCurrentColor must insert the colour: darkRed is already
    // listed, and red and an arbitrary RGB are not.
    QTest::newRow("other") << QColor(12, 34, 56) << true;
}

void TestColorComboBox::setCurrentColorSelectsOrAdds()
{
    QFETCH(QColor, color);
    QFETCH(bool, added);
    ColorComboBox box;
    box.setStandardColors();
    box.setColorDialogEnabled(true);
    const int colors = box.colorCount();
    QSignalSpy announced(&box, &ColorComboBox::activated);

    box.setCurrentColor(color);

    QCOMPARE(box.currentColor(), color);
    // A colour that is not listed raises colorCount by one, and the following check shows it goes
    // before the dialog entry.
    QCOMPARE(box.colorCount(), colors + (added ? 1 : 0));
    QCOMPARE(box.count(), box.colorCount() + 1); // the dialog entry stays last
    // Setting the colour in code never emits the box's own activated signal; only a user choice
    // does.
    QCOMPARE(announced.count(), 0);
}

void TestColorComboBox::choosingAColorAnnouncesIt()
{
    ColorComboBox box;
    box.setStandardColors();
    QSignalSpy announced(&box, &ColorComboBox::activated);
    // Emitting the base QComboBox::activated(int) stands for the user picking row 2; the box must
    // answer with its own activated carrying that row's colour.
    emit box.QComboBox::activated(2);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced[0][0].value<QColor>(), box.color(2));
}

void TestColorComboBox::cancelledDialogKeepsTheColor()
{
    ColorComboBox box;
    box.setStandardColors();
    box.setColorDialogEnabled(true);
    box.setCurrentColor(Qt::blue);
    QSignalSpy announced(&box, &ColorComboBox::activated);

    // The colour dialog is no message box: the script closes it (Cancel).
    ModalScript answerer;
    answerer.then(ModalScript::closeWindow());
    // Selecting and activating the last row, the dialog entry, opens the colour dialog.
    box.setCurrentIndex(box.count() - 1);
    emit box.QComboBox::activated(box.count() - 1);
    QCOMPARE(answerer.answeredCount(), 0);

    // A cancelled dialog announces nothing and keeps blue as the current colour, not the invalid
    // dialog entry.
    QCOMPARE(announced.count(), 0);
    QCOMPARE(box.currentColor(), QColor(Qt::blue));
}

QTEST_MAIN(TestColorComboBox)
#include "tst_colorcombobox.moc"
