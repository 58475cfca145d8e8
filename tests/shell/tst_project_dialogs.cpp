/*
 * Qt Test cases for the New Configuration dialog (Btn_New) and the Open Configuration dialog
 * (Btn_Open). Tests make folders under f.Projects() and may write settings before Start. They
 * drive the modal from an On_Modal callback by typing, keys, mouse, OK or Cancel, and note what it
 * showed in a Seen. After the click they check f.state, the configuration labels,
 * f.messages.errors and the Projects folder on disk. A refused name must leave the dialog open
 * with the typed text and nothing created, and Cancel or Escape must change neither state nor
 * disk.
 */
#include "common/main_window_fixture.h"

#include "widgets/look.h"
#include "shell/new_project_dialog.h"
#include "shell/open_conf_dialog.h"
#include "widgets/flat_button.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace lw;
using lw::test::Click;
using lw::test::On_Modal;

namespace {

// What a dialog showed while it was open.
struct Seen {
    QString dialog;
    QString text;
    QStringList list;
    // Starts at -2, which is neither a row nor QListWidget's -1 for "no current row", so an unset
    // value cannot pass for either.
    int current = -2;
    // Set only by tests that check whether the dialog was still visible after an action.
    bool stayed_open = false;
};

// Presses Open Configuration, records what its dialog shows and presses OK.
Seen Open_And_Take(test::Main_Window_Fixture& f)
{
    Seen seen;
    On_Modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFOpenConf*>(modal);
        seen.dialog = modal->objectName();
        seen.list = dialog->SL();
        seen.current = dialog->ListBox1->currentRow();
        seen.text = dialog->Name_Conf();
        Click(dialog->Btn_OK);
    });
    Click(f.Find<Flat_Button>("Btn_Open"));
    return seen;
}

} // namespace

class TestProjectDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("useEnter");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty, Enter") << "" << true << "Error! Name Project is not valid";
        QTest::newRow("empty, OK") << "" << false << "Error! Name Project is not valid";
        QTest::newRow("existing, Enter") << "Plant" << true << "Error! Name project is not valid because directory already exists";
        QTest::newRow("existing, OK") << "Plant" << false << "Error! Name project is not valid because directory already exists";
        QTest::newRow("separator") << "a/b" << true << "Error! Name project is not valid";
        QTest::newRow("dot dot") << ".." << false << "Error! Name project is not valid";
        // 300 characters is longer than a single folder name may be on common file systems, so
        // creating the folder fails.
        QTest::newRow("folder cannot be created") << QString(300, QLatin1Char('x')) << true << "Error! Name project is not valid";
    }

    // Each invalid name gives exactly one error, in the exact casing of its row. The dialog stays
    // open with the typed name, no project becomes active, and the Projects folder lists the same
    // entries as before.
    void newRefusals()
    {
        QFETCH(QString, name);
        QFETCH(bool, useEnter);
        QFETCH(QString, message);
        test::Main_Window_Fixture f;
        QVERIFY(QDir().mkpath(Join_Path(f.Projects(), "Plant")));
        f.Start();
        // A snapshot taken before the attempt, so any folder left over from a failed create shows
        // up as a difference.
        const QStringList before = QDir(f.Projects()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        Seen seen;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            seen.dialog = modal->objectName();
            QTest::keyClicks(dialog->E_New_Proj, name);
            if (useEnter)
                QTest::keyClick(dialog->E_New_Proj, Qt::Key_Return);
            else
                Click(dialog->Btn_OK);
            seen.stayed_open = dialog->isVisible();
            seen.text = dialog->E_New_Proj->text();
            // Cancel ends the modal once the state after the refusal is read, so the click below
            // returns.
            Click(dialog->Btn_Cancel);
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QCOMPARE(seen.dialog, QString("FNew_Project"));
        QCOMPARE(f.messages.errors, QStringList({message}));
        QVERIFY(seen.stayed_open);
        QCOMPARE(seen.text, name);
        QVERIFY(f.state.Dir_Project.isEmpty());
        QCOMPARE(f.Find<QLabel>("L_Name_Conf")->text(), QString("None Configuration Opened "));
        QCOMPARE(QDir(f.Projects()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // The keypad Enter key accepts the dialog. The trailing space is not trimmed: the name, the
    // folder and the label all keep "Plant A ". A new configuration gets a bin subfolder.
    void newCreatesWithEnter()
    {
        test::Main_Window_Fixture f;
        f.Start();
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            QTest::keyClicks(dialog->E_New_Proj, "Plant A ");
            QTest::keyClick(dialog->E_New_Proj, Qt::Key_Enter);
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QVERIFY(f.messages.shown.isEmpty());
        const QString folder = Join_Path(f.Projects(), "Plant A ");
        QVERIFY(QFileInfo(Join_Path(folder, "bin")).isDir());
        QCOMPARE(f.state.Name_Project, QString("Plant A "));
        QCOMPARE(f.state.Dir_Project, folder);
        QCOMPARE(f.state.File_ParGen, Join_Path(folder, "ParGen.xml"));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf")->text(), QString("Opened Configuration of the Converter : "));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Plant A "));

        // The box is empty and focused at the next showing.
        Seen seen;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            seen.text = dialog->E_New_Proj->text();
            // The box holds the dialog's focus; whether the window itself is
            // active yet depends on the window system, not on the dialog.
            seen.stayed_open = dialog->focusWidget() == dialog->E_New_Proj;
            Click(dialog->Btn_Cancel);
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QCOMPARE(seen.text, QString());
        QVERIFY(seen.stayed_open);
        QCOMPARE(f.state.Name_Project, QString("Plant A "));
    }

    // Escape closes the dialog like Cancel. No folder named Other is made, and the stored project
    // stays active.
    void newCancelChangesNothing()
    {
        test::Main_Window_Fixture f;
        QVERIFY(QDir().mkpath(Join_Path(f.Projects(), "Plant")));
        test::Write_Settings(f.App(), "Plant", "English");
        f.Start();
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            QTest::keyClicks(dialog->E_New_Proj, "Other");
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QVERIFY(!QFileInfo::exists(Join_Path(f.Projects(), "Other")));
        QCOMPARE(f.state.Dir_Project, Join_Path(f.Projects(), "Plant"));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Plant"));
    }

    // The dialog has a fixed size of 331 × 162, and its texts use table entries 25 to 29. The
    // 40-high button panel starts at y 122 (162 − 40). The OK and Cancel buttons are 110 wide with
    // an 8-pixel gap, so Cancel ends at x 313. That matches the edit box's right edge: 16 + 297.
    void newLayout()
    {
        test::Main_Window_Fixture f;
        test::Add_Language(f.App(), "German");
        test::Write_Settings(f.App(), QString(), "German");
        f.Start();
        auto* dialog = f.Find<TFNew_Project>("FNew_Project");
        QCOMPARE(dialog->size(), QSize(331, 162));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->windowTitle(), QString("German#25"));
        QCOMPARE(dialog->findChild<QLabel*>("L_SW_Desc")->text(), QString("German#26"));
        QCOMPARE(dialog->findChild<QLabel*>("L_Name")->text(), QString("German#27"));
        QCOMPARE(dialog->findChild<QLabel*>("L_Name")->pos(), QPoint(16, 70));
        QCOMPARE(dialog->Btn_OK->text(), QString("German#28"));
        QCOMPARE(dialog->Btn_Cancel->text(), QString("German#29"));
        QCOMPARE(dialog->findChild<QWidget*>("P_Title")->height(), 69);
        QCOMPARE(dialog->E_New_Proj->geometry().topLeft(), QPoint(16, 94));
        QCOMPARE(dialog->E_New_Proj->width(), 297);
        QCOMPARE(dialog->findChild<QWidget*>("P_Button")->geometry(), QRect(0, 122, 331, 40));
        QCOMPARE(dialog->Btn_OK->geometry(), QRect(85, 6, 110, 28));
        QCOMPARE(dialog->Btn_Cancel->geometry(), QRect(203, 6, 110, 28));
    }

    // The folder is renamed from PLANT to Plant after start. Taking the preselected row then
    // switches Name_Project to the spelling on disk, Plant.
    void openWithActiveConfigurationPreselectsIgnoringCase()
    {
        test::Main_Window_Fixture f;
        for (const char* name : {"alpha", "PLANT", "zeta"})
            QVERIFY(QDir().mkpath(Join_Path(f.Projects(), name)));
        test::Write_Settings(f.App(), "PLANT", "English");
        f.Start();
        QCOMPARE(f.state.Name_Project, QString("PLANT"));
        // The folder was renamed since: it now differs from the active name only in letter case.
        QVERIFY(QDir(f.Projects()).rename("PLANT", "Plant"));
        const Seen seen = Open_And_Take(f);
        QCOMPARE(seen.dialog, QString("FOpenConf"));
        // The names are sorted ignoring case: "Plant" comes after "alpha", not before it as a
        // plain comparison of character codes would put it.
        QCOMPARE(seen.list, QStringList({"alpha", "Plant", "zeta"}));
        QCOMPARE(seen.current, 1);
        QCOMPARE(f.state.Name_Project, QString("Plant"));
        QCOMPARE(f.state.Dir_Project, Join_Path(f.Projects(), "Plant"));
        QCOMPARE(f.state.File_ParGen, Join_Path(f.state.Dir_Project, "ParGen.xml"));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Plant"));
    }

    // With no active project, row 0 is preselected. The names Zeta, beta and Alpha sort as Alpha,
    // beta, Zeta, so OK opens Alpha.
    void openWithoutActiveConfigurationPreselectsTheFirst()
    {
        test::Main_Window_Fixture f;
        for (const char* name : {"Zeta", "beta", "Alpha"})
            QVERIFY(QDir().mkpath(Join_Path(f.Projects(), name)));
        f.Start();
        Seen seen;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFOpenConf*>(modal);
            seen.current = dialog->ListBox1->currentRow();
            seen.text = dialog->Name_Conf();
            Click(dialog->Btn_OK);
        });
        Click(f.Find<Flat_Button>("Btn_Open"));
        QCOMPARE(seen.current, 0);
        QCOMPARE(seen.text, QString("Alpha"));
        QCOMPARE(f.state.Dir_Project, Join_Path(f.Projects(), "Alpha"));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf")->text(), QString("Opened Configuration of the Converter : "));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Alpha"));
        // Opening does not create bin.
        QVERIFY(!QFileInfo::exists(Join_Path(f.state.Dir_Project, "bin")));
    }

    // One, Three and Two sort as One, Three, Two. With no active project, row 0 is current, and
    // two Down presses reach row 2, Two.
    void openChoosesByKeyboard()
    {
        test::Main_Window_Fixture f;
        for (const char* name : {"One", "Three", "Two"})
            QVERIFY(QDir().mkpath(Join_Path(f.Projects(), name)));
        f.Start();
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFOpenConf*>(modal);
            QTest::keyClick(dialog->ListBox1, Qt::Key_Down);
            QTest::keyClick(dialog->ListBox1, Qt::Key_Down);
            Click(dialog->Btn_OK);
        });
        Click(f.Find<Flat_Button>("Btn_Open"));
        QCOMPARE(f.state.Name_Project, QString("Two"));
    }

    // Folder names are case-sensitive: the active "beta" is preselected, not
    // its case twin "Beta" listed before it.
    void openPreselectsTheExactName()
    {
        test::Main_Window_Fixture f;
        for (const char* name : {"Beta", "beta", "Gamma"})
            QVERIFY(QDir().mkpath(Join_Path(f.Projects(), name)));
        test::Write_Settings(f.App(), "beta", "English");
        f.Start();
        QCOMPARE(f.state.Name_Project, QString("beta"));
        const Seen seen = Open_And_Take(f);
        QCOMPARE(seen.list.size(), 3);
        // value() gives an empty string for a row of -1 or -2, so a missing preselection fails the
        // comparison instead of reading out of range.
        QCOMPARE(seen.list.value(seen.current), QString("beta"));
        QCOMPARE(seen.text, QString("beta"));
        QCOMPARE(f.state.Name_Project, QString("beta"));
        QCOMPARE(f.state.Dir_Project, Join_Path(f.Projects(), "beta"));
    }

    // Enter or a double-click on an entry of the list acts as OK for that entry.
    void openChoosesWithEnterOrDoubleClick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Return") << "Return";
        QTest::newRow("keypad Enter") << "Enter";
        QTest::newRow("double-click") << "double-click";
    }

    // The active Two is preselected at row 2. Up moves to row 1, Three, and the chosen key accepts
    // it. The double-click targets row 1 directly.
    void openChoosesWithEnterOrDoubleClick()
    {
        QFETCH(QString, how);
        // Guards against a mistyped row, which would otherwise be treated like a key press.
        if (how != "double-click" && how != "Enter" && how != "Return")
            QFAIL(qPrintable("no way to choose named " + how));
        test::Main_Window_Fixture f;
        for (const char* name : {"One", "Three", "Two"})
            QVERIFY(QDir().mkpath(Join_Path(f.Projects(), name)));
        test::Write_Settings(f.App(), "Two", "English");
        f.Start();
        Seen seen;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFOpenConf*>(modal);
            if (how == "double-click") {
                // The two presses of a double-click: QTest's double-click event is the second.
                const QRect place = dialog->ListBox1->visualItemRect(dialog->ListBox1->item(1));
                QTest::mouseClick(dialog->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
                QTest::mouseDClick(dialog->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
            } else {
                QTest::keyClick(dialog->ListBox1, Qt::Key_Up);
                QTest::keyClick(dialog->ListBox1, how == "Enter" ? Qt::Key_Enter : Qt::Key_Return,
                                how == "Enter" ? Qt::KeypadModifier : Qt::NoModifier);
            }
            seen.stayed_open = dialog->isVisible();
            // Cancel is pressed only when the dialog is still open, so a failed case still ends
            // the modal.
            if (seen.stayed_open)
                Click(dialog->Btn_Cancel);
        });
        Click(f.Find<Flat_Button>("Btn_Open"));
        QVERIFY(!seen.stayed_open);
        QCOMPARE(f.state.Name_Project, QString("Three"));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Three"));
    }

    // Enter on a focused flat button presses it, as Space does.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    // The same key is used twice: on a focused Cancel it closes without creating anything, and on
    // a focused OK it creates "Plant".
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        test::Main_Window_Fixture f;
        f.Start();
        Seen seen;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            QTest::keyClicks(dialog->E_New_Proj, "Plant");
            dialog->Btn_Cancel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->Btn_Cancel, Qt::Key(key));
            seen.stayed_open = dialog->isVisible();
            if (seen.stayed_open)
                dialog->reject();
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QVERIFY(!seen.stayed_open);
        QVERIFY(f.state.Dir_Project.isEmpty());
        QVERIFY(!QFileInfo::exists(Join_Path(f.Projects(), "Plant")));

        // On OK, Enter creates the configuration typed.
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            QTest::keyClicks(dialog->E_New_Proj, "Plant");
            dialog->Btn_OK->setFocus(Qt::TabFocusReason);
            QTest::keyClick(dialog->Btn_OK, Qt::Key(key));
            if (dialog->isVisible())
                dialog->reject();
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QCOMPARE(f.state.Name_Project, QString("Plant"));
    }

    // A button that closed its dialog under the mouse starts plain at the next
    // opening: no hover colour with the pointer elsewhere.
    void hoverIsForgottenWhenTheDialogCloses()
    {
        test::Main_Window_Fixture f;
        f.Start();
        bool hoveredBefore = false;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            // The pointer enters the button (the offscreen platform sends no
            // enter events of its own).
            const QPointF inside(5, 5);
            QEnterEvent enter(inside, inside, dialog->Btn_Cancel->mapToGlobal(inside));
            QApplication::sendEvent(dialog->Btn_Cancel, &enter);
            // Shows that the sent Enter event really put the button into its hover colour before
            // the click.
            hoveredBefore = dialog->Btn_Cancel->Face_Colour() == dialog->Btn_Cancel->Hover_Colour();
            Click(dialog->Btn_Cancel);
            if (dialog->isVisible())
                dialog->reject();
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QVERIFY(hoveredBefore);
        bool hoveredAgain = true;
        QColor face;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFNew_Project*>(modal);
            // On the next opening no Enter event is sent, so a hover state left from the earlier
            // opening would still show here.
            hoveredAgain = dialog->Btn_Cancel->Is_Hovered();
            face = dialog->Btn_Cancel->Face_Colour();
            dialog->reject();
        });
        Click(f.Find<Flat_Button>("Btn_New"));
        QVERIFY(!hoveredAgain);
        QCOMPARE(face, Button_Face());
    }

    // A folder whose name starts with a dot is not listed. OK on the empty list, with current row
    // -1, opens nothing and leaves the default labels.
    void openEmptyList()
    {
        test::Main_Window_Fixture f;
        QVERIFY(QDir().mkpath(Join_Path(f.Projects(), ".hidden")));
        f.Start();
        const Seen seen = Open_And_Take(f);
        QVERIFY(seen.list.isEmpty());
        QCOMPARE(seen.current, -1);
        QCOMPARE(seen.text, QString());
        QVERIFY(f.state.Dir_Project.isEmpty());
        QVERIFY(f.state.Name_Project.isEmpty());
        QCOMPARE(f.Find<QLabel>("L_Name_Conf")->text(), QString("None Configuration Opened "));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Use Step1 to open or create new configuration"));
    }

    // The active folder is deleted after start. OK on the now empty list closes the configuration:
    // Dir_Project is emptied, File_ParGen goes back to ParGen.xml alone, and the labels show the
    // defaults.
    void openEmptyListWhileConfigurationActiveClosesIt()
    {
        test::Main_Window_Fixture f;
        QVERIFY(QDir().mkpath(Join_Path(f.Projects(), "Plant")));
        test::Write_Settings(f.App(), "Plant", "English");
        f.Start();
        QVERIFY(QDir(Join_Path(f.Projects(), "Plant")).removeRecursively());
        On_Modal([&](QWidget* modal) { Click(qobject_cast<TFOpenConf*>(modal)->Btn_OK); });
        Click(f.Find<Flat_Button>("Btn_Open"));
        QVERIFY(f.state.Dir_Project.isEmpty());
        QCOMPARE(f.state.File_ParGen, Join_Path(QString(), "ParGen.xml"));
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Use Step1 to open or create new configuration"));
    }

    // Row 0 (Alpha) is selected before Cancel, so a Cancel that wrongly applied the selection
    // would show up as a different name.
    void openCancelChangesNothing()
    {
        test::Main_Window_Fixture f;
        for (const char* name : {"Alpha", "Plant"})
            QVERIFY(QDir().mkpath(Join_Path(f.Projects(), name)));
        test::Write_Settings(f.App(), "Plant", "English");
        f.Start();
        const QString parGen = f.state.File_ParGen;
        On_Modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFOpenConf*>(modal);
            dialog->ListBox1->setCurrentRow(0);
            Click(dialog->Btn_Cancel);
        });
        Click(f.Find<Flat_Button>("Btn_Open"));
        QCOMPARE(f.state.Name_Project, QString("Plant"));
        QCOMPARE(f.state.File_ParGen, parGen);
        QCOMPARE(f.Find<QLabel>("L_Name_Conf_L2")->text(), QString("Plant"));
    }

    // At 377 × 351 the list fills from y 94 down to the 40-high button panel: 351 − 40 − 94 = 217.
    void openLayoutFollowsTheWindowSize()
    {
        test::Main_Window_Fixture f;
        test::Add_Language(f.App(), "German");
        test::Write_Settings(f.App(), QString(), "German");
        f.Start();
        auto* dialog = f.Find<TFOpenConf>("FOpenConf");
        QCOMPARE(dialog->size(), QSize(377, 351));
        QVERIFY(dialog->maximumSize() != dialog->minimumSize());
        QCOMPARE(dialog->windowTitle(), QString("German#33"));
        QCOMPARE(dialog->findChild<QLabel*>("L_SW_Desc")->text(), QString("German#34"));
        QCOMPARE(dialog->findChild<QLabel*>("L_List")->text(), QString("German#35"));
        QCOMPARE(dialog->findChild<QLabel*>("L_List")->pos(), QPoint(16, 70));
        QCOMPARE(dialog->Btn_OK->text(), QString("German#36"));
        QCOMPARE(dialog->Btn_Cancel->text(), QString("German#37"));
        QCOMPARE(dialog->ListBox1->geometry(), QRect(16, 94, 345, 351 - 40 - 94));
        const int cancelFromRight = 377 - dialog->Btn_Cancel->geometry().right();
        const int okFromRight = 377 - dialog->Btn_OK->geometry().right();

        // After a resize to 500 × 400, the list is 468 wide, keeping its 16-pixel margins. It is
        // 266 high, and the panel moves to y 360. The buttons keep their size and their distance
        // from the right edge.
        dialog->show();
        dialog->resize(500, 400);
        QCOMPARE(dialog->ListBox1->geometry(), QRect(16, 94, 500 - 32, 400 - 40 - 94));
        QCOMPARE(dialog->findChild<QWidget*>("P_Button")->geometry(), QRect(0, 360, 500, 40));
        QCOMPARE(500 - dialog->Btn_Cancel->geometry().right(), cancelFromRight);
        QCOMPARE(500 - dialog->Btn_OK->geometry().right(), okFromRight);
        QCOMPARE(dialog->Btn_OK->size(), QSize(110, 28));
        dialog->hide();
    }
};

QTEST_MAIN(TestProjectDialogs)
#include "tst_project_dialogs.moc"
