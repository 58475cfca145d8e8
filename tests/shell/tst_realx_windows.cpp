// The configurator's windows in a real X server with a window manager: the
// titles the window manager shows, and dialogs minimised and restored in the
// middle of an edit. The offscreen platform shows neither.

#include "common/real_x.h"
#include "common/fake_network.h"
#include "common/main_window_fixture.h"

#include "comm_settings/pargen_dialog.h"
#include "knx_access/knx_access_dialog.h"
#include "knx_access/knx_access_file.h"
#include "knx_access/knx_table_model.h"
#include "knx_access/text_table.h"
#include "options/soft_options_dialog.h"
#include "widgets/flat_button.h"
#include "widgets/look.h"
#include "shell/new_project_dialog.h"
#include "shell/open_conf_dialog.h"
#include "update/boot_tcp_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

using namespace lw;
using lw::test::Click;

namespace {

// A main window with two configurations, "Plant" active, in a real X session.
struct Real_Window {
    // The fixture owns the window, its state, messages and record; each test builds a fresh
    // Real_Window, so no window or settings carry over between rows.
    test::Main_Window_Fixture f;

    // Makes the project folders Alpha and Plant, each with a bin subfolder, and writes settings
    // naming Plant and English, all before the window is constructed, then shows the window. It
    // returns Wait_Managed's result, which each caller passes to QVERIFY, so a test stops when the
    // window manager never takes the window.
    bool Start()
    {
        for (const char* name : {"Alpha", "Plant"})
            QDir().mkpath(Join_Path(Join_Path(f.Projects(), name), "bin"));
        test::Write_Settings(f.App(), "Plant", "English");
        Shell_Seams seams = test::Test_Seams(f.record);
        // The seams come from the fixture's record, with only the echo client replaced by one that
        // answers.
        seams.Make_Echo_Client = [] { return std::make_unique<test::Answering_Echo>(); };
        f.state = ProgramState();
        f.window = std::make_unique<TFLoomwrightFirmWare>(f.state, f.messages, f.App(), seams);
        f.window->show();
        return test::Wait_Managed(f.window.get());
    }
};

} // namespace

class TestRealXWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Name_Application(); }

    // Every caption the window manager shows is exactly the window's text.
    void captions_data()
    {
        // An empty button stands for the main window itself; every other row names the Flat_Button
        // that opens the dialog.
        QTest::addColumn<QString>("button");
        QTest::newRow("main window") << QString();
        QTest::newRow("New Configuration") << "Btn_New";
        QTest::newRow("Open Configuration") << "Btn_Open";
        QTest::newRow("Software Options") << "Btn_Opz";
        QTest::newRow("About") << "Btn_Info";
        QTest::newRow("Set Communication") << "Btn_Prm_Gen";
        QTest::newRow("KNX Access") << "Btn_KNX_Access";
        QTest::newRow("Update Device") << "Btn_CreateBin";
    }

    void captions()
    {
        QFETCH(QString, button);
        Real_Window w;
        QVERIFY(w.Start());
        // The main window is checked against state.SW_Title twice: as Qt holds it and as the
        // window manager reports it.
        if (button.isEmpty()) {
            QCOMPARE(w.f.window->windowTitle(), w.f.state.SW_Title);
            QCOMPARE(test::Window_Manager_Title(w.f.window.get()), w.f.state.SW_Title);
            return;
        }
        QString text, shown;
        // The handler is set up before the click that opens the dialog; it fills text and shown
        // while the dialog is up, and both are read only after Click returns.
        test::In_Next_Modal([&](QDialog* dialog) {
            text = dialog->windowTitle();
            shown = test::Window_Manager_Title(dialog);
        });
        Click(w.f.Find<Flat_Button>(qPrintable(button)));
        // A non-empty title is required first, so two empty strings, as when the handler never
        // ran, cannot pass the comparison.
        QVERIFY(!text.isEmpty());
        QCOMPARE(shown, text);
    }

    // A dialog minimised and restored in the middle of an edit comes back as
    // it was left: same page, same entries, same place.
    void restoreKeepsEdits_data()
    {
        // The row "Btn_CreateBin+Next" opens the same dialog as the row before it; the part after
        // '+' tells the edit below to go on to the next page.
        QTest::addColumn<QString>("button");
        QTest::newRow("New Configuration") << "Btn_New";
        QTest::newRow("Open Configuration") << "Btn_Open";
        QTest::newRow("Software Options") << "Btn_Opz";
        QTest::newRow("Update Device, address page") << "Btn_CreateBin";
        QTest::newRow("Update Device, options page") << "Btn_CreateBin+Next";
        QTest::newRow("Set Communication") << "Btn_Prm_Gen";
        QTest::newRow("KNX Access") << "Btn_KNX_Access";
    }

    void restoreKeepsEdits()
    {
        QFETCH(QString, button);
        Real_Window w;
        QVERIFY(w.Start());
        QStringList before, after;  // what the dialog shows, before and after
        bool restored = false;
        QPoint placeBefore, placeAfter;
        // The KNX table as the dialog loaded it, put back before the dialog closes.
        Text_Table knxLoaded;

        // The state of the dialog the edit below leaves.
        const auto seen = [&](QDialog* dialog) -> QStringList {
            if (auto* d = qobject_cast<TFNew_Project*>(dialog))
                return {d->E_New_Proj->text()};
            // The list count is part of the snapshot, so the Zeta folder made during the edit
            // shows whether restoring re-reads the folders.
            if (auto* d = qobject_cast<TFOpenConf*>(dialog))
                return {QString::number(d->ListBox1->currentRow()), d->Name_Conf(),
                        QString::number(d->ListBox1->count())};
            if (auto* d = qobject_cast<TFSoftOptions*>(dialog))
                return {QString::number(d->PageControl1->currentIndex()), d->CB_En_Con->isChecked() ? "on" : "off",
                        d->Language_In_Use()};
            // Whether CB_Firmware is visible tells which page is up, so the row that moved on to
            // the options page must still be there after restore.
            if (auto* d = qobject_cast<TFBootTCP*>(dialog))
                return {d->E_IP1->text(), d->E_IP4->text(), d->LPing->text(), d->Esegui_Ping() ? "pinged" : "-",
                        d->CB_Firmware->isVisible() ? "options page" : "address page",
                        d->CB_Read_Firm->isChecked() ? "read" : "no read"};
            if (auto* d = qobject_cast<TFParGen*>(dialog))
                return {d->E_IP1->text(), d->E_Profinet_Name_Station->text()};
            if (auto* d = qobject_cast<TFKNXAccess*>(dialog))
                return {d->Table().Cell(1, Col_Source_Address), d->Table().Cell(1, Col_Mnemonic),
                        d->Is_Modified() ? "modified" : "as loaded"};
            return {};
        };

        test::In_Next_Modal([&](QDialog* dialog) {
            if (auto* d = qobject_cast<TFNew_Project*>(dialog)) {
                QTest::keyClicks(d->E_New_Proj, "Plant B");
            } else if (auto* d = qobject_cast<TFOpenConf*>(dialog)) {
                // Zeta is created after the list was filled; a count that grows across the restore
                // fails the comparison.
                d->ListBox1->setCurrentRow(0);  // "Alpha"; "Plant" was preselected
                QDir().mkpath(Join_Path(w.f.Projects(), "Zeta"));
            } else if (auto* d = qobject_cast<TFSoftOptions*>(dialog)) {
                d->PageControl1->setCurrentIndex(1);
                // Toggling rather than setting makes the value differ from whatever the dialog
                // opened with.
                d->CB_En_Con->setChecked(!d->CB_En_Con->isChecked());
            } else if (auto* d = qobject_cast<TFBootTCP*>(dialog)) {
                for (QLineEdit* box : {d->E_IP1, d->E_IP2, d->E_IP3, d->E_IP4})
                    box->setText(box == d->E_IP1 ? "127" : box == d->E_IP4 ? "1" : "0");
                Click(d->Btn_Ping);
                // Only the "+Next" row moves on to the options page and unticks CB_Read_Firm
                // there.
                if (button.endsWith("+Next")) {
                    Click(d->Btn_Next);
                    d->CB_Read_Firm->setChecked(false);
                }
            } else if (auto* d = qobject_cast<TFParGen*>(dialog)) {
                d->E_IP1->setText("10");
                d->E_Profinet_Name_Station->setText("station-b");
            } else if (auto* d = qobject_cast<TFKNXAccess*>(dialog)) {
                knxLoaded = d->Table();
                // Both edits go through the model with EditRole, to row 1's source address and
                // mnemonic.
                d->Model->setData(d->Model->Cell_Index(1, Col_Source_Address), QStringLiteral("1.1.1"), Qt::EditRole);
                d->Model->setData(d->Model->Cell_Index(1, Col_Mnemonic), QStringLiteral("pump 1"), Qt::EditRole);
            }
            // The user moves the dialog aside before minimising it.
            test::Run_X_Tool("xdotool", {"windowmove", QString::number(dialog->winId()), "40", "60"});
            (void)QTest::qWaitFor([dialog] { return dialog->pos().y() <= 100; }, test::Real_X_Wait_Ms);
            // The wait above ends when the dialog's y is at most 100 or the timeout passes; its
            // result is not checked, since only the places before and after are compared.
            before = seen(dialog);
            placeBefore = dialog->pos();
            // Minimise_And_Restore reports whether the round trip completed; the snapshot and
            // place are taken again right after it.
            restored = test::Minimise_And_Restore(dialog);
            after = seen(dialog);
            placeAfter = dialog->pos();
            // Back as loaded, so that closing asks nothing.
            if (auto* d = qobject_cast<TFKNXAccess*>(dialog))
                d->Model->Set_Table(knxLoaded);
        });
        // section('+', 0, 0) keeps the text before the first '+': "Btn_CreateBin+Next" gives
        // "Btn_CreateBin", and names without '+' pass unchanged.
        Click(w.f.Find<Flat_Button>(qPrintable(button.section('+', 0, 0))));
        QVERIFY(restored);
        // An empty snapshot means the dialog was not one of those listed in seen, and equal lists
        // would then prove nothing.
        QVERIFY(!before.isEmpty());
        QCOMPARE(after, before);
        QCOMPARE(placeAfter, placeBefore);
    }

    // A button that closed its dialog under the pointer shows no hover colour
    // at the next opening, with the pointer elsewhere.
    void hoverEndsWithTheDialog()
    {
        Real_Window w;
        QVERIFY(w.Start());
        bool hovered = false, closed = false;
        test::In_Next_Modal([&](QDialog* dialog) {
            auto* d = qobject_cast<TFNew_Project*>(dialog);
            if (!d)
                return;
            // Screen coordinates, since xdotool moves the real pointer on the X screen rather than
            // sending Qt events.
            const QPoint centre = d->Btn_Cancel->mapToGlobal(d->Btn_Cancel->rect().center());
            test::Run_X_Tool("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y())});
            // Hover must be seen first, so the later check tests a hover that really ended with
            // the dialog.
            hovered = QTest::qWaitFor([d] { return d->Btn_Cancel->Is_Hovered(); }, test::Real_X_Wait_Ms);
            // A real click on Cancel closes the dialog while the pointer is still over the button.
            test::Run_X_Tool("xdotool", {"click", "1"});
            closed = QTest::qWaitFor([d] { return !d->isVisible(); }, test::Real_X_Wait_Ms);
        });
        Click(w.f.Find<Flat_Button>("Btn_New"));
        QVERIFY(hovered);
        QVERIFY(closed);
        test::Run_X_Tool("xdotool", {"mousemove", "3", "3"});

        // Starts true so that a second opening that is not TFNew_Project, which leaves the handler
        // without effect, fails the check.
        bool hoveredAgain = true;
        QColor face;
        test::In_Next_Modal([&](QDialog* dialog) {
            auto* d = qobject_cast<TFNew_Project*>(dialog);
            if (!d)
                return;
            QTest::qWait(200);  // room for any pointer event to arrive
            hoveredAgain = d->Btn_Cancel->Is_Hovered();
            face = d->Btn_Cancel->Face_Colour();
        });
        Click(w.f.Find<Flat_Button>("Btn_New"));
        QVERIFY(!hoveredAgain);
        // The face must be the plain Button_Face, not merely free of the hovered flag.
        QCOMPARE(face, Button_Face());
    }
};

LW_REAL_X_TEST_MAIN(TestRealXWindows)
#include "tst_realx_windows.moc"
