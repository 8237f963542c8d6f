// The implant tabs locked while acquiring or averaging: the tab bar and its
// close buttons are out of use, the pages (the live plots) are not, and the
// tab widget's Ctrl+Tab from a focused page changes nothing.
#include "workspace/implanttablock.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

class TestImplantTabLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void lockKeepsTheCurrentTab_data();
    void lockKeepsTheCurrentTab();
    void unlockGivesEverythingBack();
    void lockingANewTabWidgetReleasesTheOldOne();

private:
    std::unique_ptr<QTabWidget> makeTabs();
    QWidget *closeButton(QTabWidget *tabs, int index);

    std::unique_ptr<QTabWidget> tabs;
    QList<QLineEdit *> pages;
};

std::unique_ptr<QTabWidget> TestImplantTabLock::makeTabs()
{
    auto made = std::make_unique<QTabWidget>();
    made->setTabsClosable(true);
    pages.clear();
    for (const char *label : {"Imp 1", "Imp 2", "..."}) {
        auto *page = new QWidget;
        auto *edit = new QLineEdit(page); // stands for the plot: takes focus
        (new QVBoxLayout(page))->addWidget(edit);
        pages << edit;
        made->addTab(page, QLatin1String(label));
    }
    made->setCurrentIndex(1);
    made->show();
    return made;
}

QWidget *TestImplantTabLock::closeButton(QTabWidget *t, int index)
{
    QWidget *left = t->tabBar()->tabButton(index, QTabBar::LeftSide);
    return left ? left : t->tabBar()->tabButton(index, QTabBar::RightSide);
}

void TestImplantTabLock::init()
{
    tabs = makeTabs();
    QVERIFY(QTest::qWaitForWindowExposed(tabs.get()));
}

void TestImplantTabLock::cleanup()
{
    tabs.reset();
}

void TestImplantTabLock::lockKeepsTheCurrentTab_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Tab")
        << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TestImplantTabLock::lockKeepsTheCurrentTab()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ImplantTabLock lock;
    QLineEdit *page = pages.at(1);

    // Unlocked, the key does switch: the lock is what stops it.
    QTest::keyClick(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(tabs->currentIndex() != 1);
    tabs->setCurrentIndex(1);

    lock.setLocked(tabs.get(), true);
    QVERIFY(lock.isLocked());
    QVERIFY(!tabs->tabBar()->isEnabled());
    QVERIFY(tabs->isEnabled());
    QVERIFY(page->isEnabled());
    for (int i = 0; i < tabs->count(); ++i) {
        if (QWidget *button = closeButton(tabs.get(), i))
            QVERIFY(!button->isVisible());
    }
    QTest::keyClick(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs->currentIndex(), 1);
    // Other keys still reach the page.
    QTest::keyClicks(page, QStringLiteral("ok"));
    QCOMPARE(page->text(), QStringLiteral("ok"));
}

void TestImplantTabLock::unlockGivesEverythingBack()
{
    ImplantTabLock lock;
    lock.setLocked(tabs.get(), true);
    lock.setLocked(tabs.get(), false);
    QVERIFY(!lock.isLocked());
    QVERIFY(tabs->tabBar()->isEnabled());
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY(closeButton(tabs.get(), i)->isVisible());
    QTest::keyClick(pages.at(1), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
}

// A new acquisition replaces the tab widget; the old one must not stay locked.
void TestImplantTabLock::lockingANewTabWidgetReleasesTheOldOne()
{
    ImplantTabLock lock;
    lock.setLocked(tabs.get(), true);
    auto other = makeTabs();
    lock.setLocked(other.get(), true);
    QVERIFY(tabs->tabBar()->isEnabled());
    QVERIFY(!other->tabBar()->isEnabled());
    other.reset(); // destroyed while locked
    QVERIFY(!lock.isLocked());
    lock.setLocked(nullptr, false);
}

QTEST_MAIN(TestImplantTabLock)
#include "tst_implanttablock.moc"
