/*
 * GUI tests of the KNX access dialog, driven by real keys, mouse clicks and calls on the model. A
 * Fixture builds a project in a temporary folder, a state with the built-in English texts and
 * scripted message boxes, then opens the dialog as the main window does. Each test checks the
 * model's table, the file read back after OK, the texts the message boxes were given and the undo
 * stack. Table rows run from 1 to 512 with column 0 the row number; Marker and Valid_Row give
 * cells and rows content that can be recognised after moves.
 */
#include "common/scripted_messages.h"
#include "common/test_support.h"
#include "knx_access/knx_access_dialog.h"
#include "knx_access/knx_access_file.h"
#include "knx_access/knx_cell_delegate.h"
#include "knx_access/knx_clipboard.h"
#include "knx_access/knx_find_bar.h"
#include "knx_access/knx_grid_view.h"
#include "knx_access/knx_table_model.h"
#include "common/english_state.h"
#include "lang/language_table.h"
#include "shell/main_window.h"
#include "widgets/flat_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QShowEvent>
#include <QUndoStack>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace lw;
using Cells = QMap<int, QString>;

// Lets a map from column to text travel as a column of data-driven test rows.
Q_DECLARE_METATYPE(Cells)

namespace {

// The built-in English texts, with the converter's code in the title panel.
ProgramState Dialog_State()
{
    ProgramState state = test::English_State();
    // The code shows in the title panel, which layout checks.
    state.SW_Code = QStringLiteral("KG4315");
    return state;
}

// A row that passes the data check; i makes it distinct.
KNX_Command_Row Valid_Row(int i)
{
    KNX_Command_Row row;
    row.Enable = QStringLiteral("Y");
    // i % 256 keeps both addresses in range whatever i is: row 300 gets source 1.1.44.
    row.Source_Address = QStringLiteral("1.1.%1").arg(i % 256);
    row.Destination_Address = QStringLiteral("1/2/%1").arg(i % 256);
    row.APCI = QStringLiteral("Write");
    row.Priority = QStringLiteral("Low");
    row.Format = QStringLiteral("None");
    row.Extended = QStringLiteral("N");
    row.ReTest = QStringLiteral("N");
    row.On_Command = QStringLiteral("N");
    row.On_Change = QStringLiteral("Y");
    row.On_Timer = QStringLiteral("N");
    // With length 2 the rows lie side by side from byte 0: row 1 at 0, row 3 at 4.
    row.Position = QString::number((i - 1) * 2);
    row.Bit_Mode = QStringLiteral("No");
    row.Length = QStringLiteral("2");
    row.Mnemonic = QStringLiteral("command %1").arg(i);
    return row;
}

QString Marker(int r, int c)
{
    // Row 3, column 5 gives "r3c5", so a row that moved shows where it came from.
    return QStringLiteral("r%1c%2").arg(r).arg(c);
}

// A project folder, its language table, scripted boxes and the dialog.
struct Fixture {
    // Removed with the fixture, together with the file a test saved in it.
    QTemporaryDir dir;
    ProgramState state = Dialog_State();
    test::ScriptedMessages messages;
    std::unique_ptr<TFKNXAccess> dialog;

    Fixture()
    {
        // Dir_Project points at the temporary folder before Set_Files runs, so the dialog's files
        // lie inside that folder.
        state.Dir_Project = dir.path();
        Set_Files(state);
        // dialog is the last member, so it is destroyed before the state and the message boxes it
        // was built with.
        dialog = std::make_unique<TFKNXAccess>(state, messages, nullptr);
    }

    // Loads as the main window's opening does, then shows the dialog.
    [[nodiscard]] bool Open()
    {
        // FormShow loads the file first; the window must then be active so that keys and clicks
        // reach the grid.
        dialog->FormShow();
        dialog->show();
        return QTest::qWaitForWindowActive(dialog.get());
    }
    QTableView* Grid() const { return dialog->ACG_KNX_in_Write; }
    const Text_Table& Table() const { return dialog->Model->Table(); }
    // Cells are named by table row r and column c; table row 0 is never a grid row (Mark_All and
    // Row_Is skip it), so row r shows as grid row r - 1.
    QModelIndex Cell(int r, int c) const { return dialog->Model->Cell_Index(r, c); }

    void Write_Rows(int count)
    {
        Text_Table table = Fresh_KNX_Table();
        // Rows 1 to count are valid and distinct; the write must give an empty error.
        for (int r = 1; r <= count; ++r)
            Set_Row(table, r, Valid_Row(r));
        QCOMPARE(Write_KNX_Access_File(table, state.File_KNX_Access), QString());
    }
    // Every data cell of the open table holds its own marker.
    void Mark_All()
    {
        // The whole fill is a single change of the table, made through the model.
        dialog->Model->Edit_Rows([](Text_Table& t) {
            for (int r = 1; r < t.Row_Count(); ++r) {
                for (int c = 1; c < t.Column_Count(); ++c)
                    t.Set_Cell(r, c, Marker(r, c));
            }
        });
    }
    // Row r of the table holds the markers of row source (0: empty).
    bool Row_Is(int r, int source) const
    {
        for (int c = 1; c < Table().Column_Count(); ++c) {
            // source 0 demands that every data cell of the row is empty.
            if (Table().Cell(r, c) != (source ? Marker(source, c) : QString()))
                return false;
        }
        // Column 0 must hold the row's own number, showing that numbers stay with the position
        // when rows move.
        return Table().Cell(r, 0) == QString::number(r);
    }
    // Clicks cell (r, c) as the user does: it becomes the only selected cell.
    void Click(int r, int c, Qt::KeyboardModifiers modifiers = {})
    {
        // Scrolling comes first: the visual rect of a cell out of view lies outside the viewport
        // and the click would miss it.
        Grid()->scrollTo(Cell(r, c));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, modifiers, Grid()->visualRect(Cell(r, c)).center());
    }
    // Opens the editor of cell (r, c) with F2.
    QWidget* Edit(int r, int c)
    {
        // F2 opens the editor of the current cell; indexWidget returns it, or null where the
        // column has none.
        Grid()->setCurrentIndex(Cell(r, c));
        QTest::keyClick(Grid(), Qt::Key_F2);
        return Grid()->indexWidget(Cell(r, c));
    }
};

QString Error_Row(int row, const QString& text)
{
    // The text follows the row number directly, with no separator in between.
    return QStringLiteral("Error row ") + QString::number(row) + text;
}

} // namespace

class TestKNXAccessDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout()
    {
        Fixture f;
        QVERIFY(f.Open());
        // 1141 by 337 pixels, with the title panel above the grid and a button bar of 40 pixels
        // below it.
        QCOMPARE(f.dialog->size(), QSize(1141, 337));
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("KNX Set Access"));
        QCOMPARE(f.dialog->findChild<QLabel*>(QStringLiteral("L_SW_Code"))->text(), QStringLiteral("KG4315"));
        QCOMPARE(f.dialog->findChild<QLabel*>(QStringLiteral("L_SW_Desc"))->text(), QStringLiteral("KNX Set Access"));
        // The grid starts at 69 and ends where the bar starts: 337 - 69 - 40 = 228 pixels high.
        QCOMPARE(f.Grid()->geometry(), QRect(0, 69, 1141, 337 - 69 - 40));
        const QList<Flat_Button*> buttons = {f.dialog->Btn_OK,     f.dialog->Btn_Cancel,  f.dialog->Btn_DelRow,
                                             f.dialog->Btn_InsRow, f.dialog->Btn_CopyRow, f.dialog->Btn_PasteRow};
        const QStringList captions = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"};
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->text(), captions[i]);
            // Every button sits in the bar 40 pixels above the bottom, and they run left to right
            // without overlapping.
            QVERIFY(buttons[i]->parentWidget()->geometry().top() == 337 - 40);
            if (i > 0)
                QVERIFY(buttons[i]->x() > buttons[i - 1]->x() + buttons[i - 1]->width());
        }
        // One width per header, in the order of the headers below.
        const int widths[] = {40, 50, 70, 80, 60, 75, 110, 68, 50, 52, 71, 62, 67, 55, 55, 55, 96};
        const QStringList headers = {"N",        "Enable",   "Source Add", "Dest/Group", "APCI",     "Priority",
                                     "Format",   "Extended", "ReTest",     "OnCMD",      "OnChange", "OnTimer",
                                     "Poll Time", "Position", "Bit Mode",  "Length",     "Mnemonic"};
        for (int c = 0; c < 17; ++c) {
            QCOMPARE(f.Grid()->columnWidth(c), widths[c]);
            QVERIFY(!f.Grid()->isColumnHidden(c));
            QCOMPARE(f.Grid()->model()->headerData(c, Qt::Horizontal).toString(), headers[c]);
        }
    }

    void projectWithoutFile()
    {
        Fixture f;
        QVERIFY(f.Open());
        QVERIFY(f.messages.shown.isEmpty());
        const QAbstractItemModel* model = f.Grid()->model();
        // Without a file the grid still has all 512 rows, numbered, with Enable checked and every
        // other cell empty.
        QCOMPARE(model->rowCount(), 512);
        for (int r = 1; r <= 512; ++r) {
            QCOMPARE(model->data(f.Cell(r, Col_Number)).toString(), QString::number(r));
            QCOMPARE(model->data(f.Cell(r, Col_Enable), Qt::CheckStateRole).toInt(), int(Qt::Checked));
            for (int c = Col_Source_Address; c <= Col_Mnemonic; ++c)
                QVERIFY(f.Table().Cell(r, c).isEmpty());
        }
        // 1439 bytes, so the Position list runs from 0 to 1438.
        QCOMPARE(f.dialog->Max_Num_Byte, 1439);
        const QStringList positions = f.dialog->Delegate->Position_Items();
        QCOMPARE(positions.size(), 1439);
        QCOMPARE(positions.first(), QStringLiteral("0"));
        QCOMPARE(positions.last(), QStringLiteral("1438"));

        // OK without any data asks nothing and accepts.
        QTest::mouseClick(f.dialog->Btn_OK, Qt::LeftButton);
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QVERIFY(!f.dialog->isVisible());
        Text_Table back = Fresh_KNX_Table();
        const KNX_Read_Result read = Read_KNX_Access_File(f.state.File_KNX_Access, back);
        QVERIFY(read.found && read.Ok());
        // The file is written all the same, holding zero rows.
        QCOMPARE(read.rows, 0);
    }

    void editThroughEditors()
    {
        Fixture f;
        QVERIFY(f.Open());
        QTableView* grid = f.Grid();

        // Space toggles check cells: Enable off and on again, OnTimer on from empty.
        grid->setCurrentIndex(f.Cell(1, Col_Enable));
        // Space toggles a check cell in place; the first press turns the checked Enable to N.
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(f.Table().Cell(1, Col_Enable), QStringLiteral("N"));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(f.Table().Cell(1, Col_Enable), QStringLiteral("Y"));
        grid->setCurrentIndex(f.Cell(1, Col_On_Timer));
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(f.Table().Cell(1, Col_On_Timer), QStringLiteral("Y"));
        // No editor was opened for the check cell.
        QVERIFY(!grid->indexWidget(f.Cell(1, Col_On_Timer)));
        // A click on the box toggles it too.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(f.Cell(1, Col_Extended)).center());
        // A single click on a check cell toggles it as well: Extended starts empty and becomes Y.
        QCOMPARE(f.Table().Cell(1, Col_Extended), QStringLiteral("Y"));

        // Typing starts the edit of a text cell.
        grid->setCurrentIndex(f.Cell(1, Col_Source_Address));
        // The typed '1' opens the line editor and becomes its first character, so ".1.20"
        // completes the address.
        QTest::keyClick(grid, '1');
        auto* source = qobject_cast<QLineEdit*>(grid->indexWidget(f.Cell(1, Col_Source_Address)));
        QVERIFY(source);
        QTest::keyClicks(source, ".1.20");
        // Tab commits; QTRY waits because the commit may come through the event loop.
        QTest::keyClick(source, Qt::Key_Tab);
        QTRY_COMPARE(f.Table().Cell(1, Col_Source_Address), QStringLiteral("1.1.20"));
        // Tab moved the edit on to Dest/Group.
        QCOMPARE(grid->currentIndex(), f.Cell(1, Col_Destination_Address));

        // APCI takes typed text besides its two items.
        auto* apci = qobject_cast<QComboBox*>(f.Edit(1, Col_APCI));
        // The editable APCI list keeps free text: "read" is stored in lower case, not matched to
        // the item Read.
        QVERIFY(apci && apci->isEditable());
        QCOMPARE(apci->count(), 2);
        QCOMPARE(apci->itemText(0), QStringLiteral("Read"));
        QCOMPARE(apci->itemText(1), QStringLiteral("Write"));
        QTest::keyClicks(apci, "read");
        QTest::keyClick(apci, Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(1, Col_APCI), QStringLiteral("read"));
        // Typing over a filled APCI replaces its text.
        grid->setCurrentIndex(f.Cell(1, Col_APCI));
        // Typing over a filled cell replaces its text rather than adding to it: "read" becomes
        // "5".
        QTest::keyClick(grid, '5');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(1, Col_APCI), QStringLiteral("5"));

        // A fixed list: typing picks the item, Enter keeps it.
        grid->setCurrentIndex(f.Cell(1, Col_Priority));
        // In a fixed list, typing L picks the item starting with L.
        QTest::keyClick(grid, 'L');
        auto* priority = qobject_cast<QComboBox*>(grid->indexWidget(f.Cell(1, Col_Priority)));
        QVERIFY(priority && !priority->isEditable());
        QCOMPARE(priority->count(), 4);
        QCOMPARE(priority->currentText(), QStringLiteral("Low"));
        QTest::keyClick(priority, Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(1, Col_Priority), QStringLiteral("Low"));

        // Format chosen by arrow keys from the item the cell holds.
        f.dialog->Model->setData(f.Cell(1, Col_Format), QStringLiteral("Swap32"));
        // The editor opens on the item the cell holds, so Down from Swap32 picks the next item,
        // Swap All.
        auto* format = qobject_cast<QComboBox*>(f.Edit(1, Col_Format));
        QVERIFY(format);
        QCOMPARE(format->count(), 10);
        QCOMPARE(format->currentText(), QStringLiteral("Swap32"));
        QTest::keyClick(format, Qt::Key_Down);
        QTest::keyClick(format, Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(1, Col_Format), QStringLiteral("Swap All"));

        // Position offers 0 to 1438.
        auto* position = qobject_cast<QComboBox*>(f.Edit(1, Col_Position));
        QVERIFY(position && !position->isEditable());
        QCOMPARE(position->count(), 1439);
        QCOMPARE(position->itemText(1438), QStringLiteral("1438"));
        // The item is picked by its text rather than by keys; items start at 0, so 1424 is item
        // 1424.
        position->setCurrentIndex(position->findText(QStringLiteral("1424")));
        QTest::keyClick(position, Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(1, Col_Position), QStringLiteral("1424"));

        // Bit Mode, then Escape leaves a list without changing the cell.
        auto* bitMode = qobject_cast<QComboBox*>(f.Edit(1, Col_Bit_Mode));
        // Nine Bit Mode items; choosing "3" is committed by Enter.
        QVERIFY(bitMode);
        QCOMPARE(bitMode->count(), 9);
        bitMode->setCurrentIndex(bitMode->findText(QStringLiteral("3")));
        QTest::keyClick(bitMode, Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(1, Col_Bit_Mode), QStringLiteral("3"));
        bitMode = qobject_cast<QComboBox*>(f.Edit(1, Col_Bit_Mode));
        QVERIFY(bitMode);
        // Item 0 is chosen and then dropped by Escape, so the cell keeps 3.
        bitMode->setCurrentIndex(0);
        QTest::keyClick(bitMode, Qt::Key_Escape);
        QTRY_VERIFY(!grid->indexWidget(f.Cell(1, Col_Bit_Mode)));
        QCOMPARE(f.Table().Cell(1, Col_Bit_Mode), QStringLiteral("3"));

        // A list cell whose text is not among the items (from the file) keeps it when left without a choice.
        f.dialog->Model->setData(f.Cell(2, Col_Position), QStringLiteral("1439"));
        // 1439 is past the last item 1438, so the editor opens with no current item (-1).
        position = qobject_cast<QComboBox*>(f.Edit(2, Col_Position));
        QVERIFY(position);
        QCOMPARE(position->currentIndex(), -1);
        // Enter without a choice keeps the text from the file instead of blanking it.
        QTest::keyClick(position, Qt::Key_Return);
        QTRY_VERIFY(!grid->indexWidget(f.Cell(2, Col_Position)));
        QCOMPARE(f.Table().Cell(2, Col_Position), QStringLiteral("1439"));

        // The number column has no editor.
        QVERIFY(!f.Edit(1, Col_Number));

        // An edit still open when OK is pressed is kept and saved.
        f.dialog->Model->setData(f.Cell(1, Col_Destination_Address), QStringLiteral("1/2/3"));
        // On_Timer is Y, so the poll time must not be 0 for the row to pass the check on OK (see
        // the poll time row of dataCheckMessages).
        f.dialog->Model->setData(f.Cell(1, Col_Poll_Time), QStringLiteral("1000"));
        auto* length = qobject_cast<QLineEdit*>(f.Edit(1, Col_Length));
        QVERIFY(length);
        // The Length editor is still open when OK is clicked; its text has to be committed before
        // the check and the write.
        QTest::keyClicks(length, "112");
        f.dialog->Btn_OK->click();
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.shown.join('\n')));
        QVERIFY(!f.dialog->isVisible());

        Text_Table back = Fresh_KNX_Table();
        const KNX_Read_Result read = Read_KNX_Access_File(f.state.File_KNX_Access, back);
        QVERIFY(read.Ok());
        // Only row 1 has a source address, so the file holds one row.
        QCOMPARE(read.rows, 1);
        KNX_Command_Row expected;
        expected.Enable = "Y";
        expected.Source_Address = "1.1.20";
        expected.Destination_Address = "1/2/3";
        expected.APCI = "5";
        expected.Priority = "Low";
        expected.Format = "Swap All";
        expected.Extended = "Y";
        expected.On_Timer = "Y";
        expected.Poll_Time = "1000";
        expected.Position = "1424";
        expected.Bit_Mode = "3";
        expected.Length = "112";
        QCOMPARE(Row_Of(back, 1), expected);
    }

    void dataCheckMessages_data()
    {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("limit");
        // Each data row spoils one or two cells of row 2; entry is the language index of the
        // expected text and limit what is appended after it.
        QTest::newRow("source") << Cells{{Col_Source_Address, "1.1.256"}} << 218 << "";
        QTest::newRow("individual destination") << Cells{{Col_Destination_Address, "1.16.1"}} << 219 << "";
        QTest::newRow("group destination") << Cells{{Col_Destination_Address, "32/1"}} << 229 << "";
        QTest::newRow("APCI") << Cells{{Col_APCI, "1024"}} << 220 << "";
        QTest::newRow("priority") << Cells{{Col_Priority, "normal"}} << 221 << "";
        QTest::newRow("format") << Cells{{Col_Format, " "}} << 350 << "";
        // A poll time of 0 only fails while On_Timer is Y.
        QTest::newRow("poll time") << Cells{{Col_On_Timer, "Y"}, {Col_Poll_Time, "0"}} << 222 << "";
        // 1439 is one past the last byte, and the message names the last allowed position, 1438.
        QTest::newRow("position") << Cells{{Col_Position, "1439"}} << 223 << "1438";
        QTest::newRow("bit mode") << Cells{{Col_Bit_Mode, "8"}} << 224 << "";
        // 15 is over the largest length of 14 bytes.
        QTest::newRow("length") << Cells{{Col_Length, "15"}} << 225 << "14";
        // Both pass alone, but 1430 + 14 = 1444 runs past the 1439 bytes, the limit named.
        QTest::newRow("position plus length") << Cells{{Col_Position, "1430"}, {Col_Length, "14"}} << 226 << "1439";
    }

    // The first failure of the check reaches the message box; nothing is saved
    // and the dialog stays open with the rows as they were.
    void dataCheckMessages()
    {
        QFETCH(Cells, cells);
        QFETCH(int, entry);
        QFETCH(QString, limit);
        Fixture f;
        QVERIFY(f.Open());
        // Row 1 stays valid, so the first failure is found on row 2.
        f.dialog->Model->Edit_Rows([&](Text_Table& t) {
            Set_Row(t, 1, Valid_Row(1));
            Set_Row(t, 2, Valid_Row(2));
            for (auto it = cells.begin(); it != cells.end(); ++it)
                t.Set_Cell(2, it.key(), it.value());
        });
        const Text_Table before = f.Table();
        f.dialog->Btn_OK->click();
        // One error, the first failure only, in the form "Error row 2" plus the entry and the
        // limit.
        QCOMPARE(f.messages.errors, QStringList{Error_Row(2, f.state.Text(entry)) + limit});
        QVERIFY(f.dialog->isVisible());
        // The rows are exactly as before the click.
        QVERIFY(f.Table() == before);
        // There was no file before, and the failed check writes none.
        QVERIFY(!QFile::exists(f.state.File_KNX_Access));
    }

    void failedWriteKeepsEdits()
    {
        Fixture f;
        // The file is placed in a folder that does not exist, so the write on OK fails.
        f.state.File_KNX_Access = f.dir.filePath(QStringLiteral("missing/KNX_SetAccess.xml"));
        QVERIFY(f.Open());
        f.dialog->Model->Edit_Rows([](Text_Table& t) { Set_Row(t, 1, Valid_Row(1)); });
        f.dialog->Btn_OK->click();
        QCOMPARE(f.messages.errors.size(), 1);
        // The error names the path, and the dialog stays open with the row as entered.
        QVERIFY(f.messages.errors[0].contains(f.state.File_KNX_Access));
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(Row_Of(f.Table(), 1), Valid_Row(1));
    }

    void loadsFileAndCancelDiscards()
    {
        Fixture f;
        f.Write_Rows(3);
        // The bytes as written, to show later that Cancel leaves the file untouched.
        const QByteArray written = test::Read_Bytes(f.state.File_KNX_Access);
        QVERIFY(f.Open());
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Row_Of(f.Table(), r), Valid_Row(r));
        // Row 4, past the file's rows, shows the defaults of a fresh table: Enable Y, the rest
        // empty.
        QCOMPARE(f.Table().Cell(4, Col_Enable), QStringLiteral("Y"));
        QVERIFY(f.Table().Cell(4, Col_Source_Address).isEmpty());

        f.dialog->Model->setData(f.Cell(2, Col_Mnemonic), QStringLiteral("changed"));
        // A change was made, so Cancel asks (entry 167); the scripted yes drops the change.
        f.messages.answers = {true};
        f.dialog->Btn_Cancel->click();
        QCOMPARE(f.messages.shown, QStringList{f.state.Text(167)});
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QVERIFY(!f.dialog->isVisible());
        // The file is byte for byte as written.
        QCOMPARE(test::Read_Bytes(f.state.File_KNX_Access), written);

        // A new opening reloads the file, so the dropped change is gone.
        QVERIFY(f.Open());
        QCOMPARE(f.Table().Cell(2, Col_Mnemonic), QStringLiteral("command 2"));
    }

    void loadErrors_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<int>("rowsKept");
        // The second row lacks APCI and every attribute after it; the message must name row 2 and
        // APCI.
        QTest::newRow("missing attribute")
            << QByteArray("<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>"
                          "<row Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"1/1/1\" APCI=\"Write\" "
                          "Priority=\"Low\" Format=\"None\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" "
                          "On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"2\" Mnemonic=\"a\"/>"
                          "<row Enable=\"N\" Source_Address=\"1.1.2\" Destination_Address=\"1/1/2\"/>"
                          "</KNX_in_Write></BACnet_to_KNX>")
            << QStringList{"row 2", "APCI"} << 1;
        // The XML breaks off inside the first row, so no row is kept.
        QTest::newRow("not well-formed") << QByteArray("<BACnet_to_KNX><KNX_in_Write><row") << QStringList{} << 0;
    }

    // A file that cannot be read whole is reported with its path; the rows
    // read before the failure stay and the dialog opens.
    void loadErrors()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, named);
        QFETCH(int, rowsKept);
        Fixture f;
        test::Write_Bytes(f.state.File_KNX_Access, file);
        QVERIFY(f.Open());
        QCOMPARE(f.messages.errors.size(), 1);
        const QString message = f.messages.errors[0];
        QVERIFY2(message.contains(f.state.File_KNX_Access), qPrintable(message));
        for (const QString& piece : named)
            QVERIFY2(message.contains(piece), qPrintable(message));
        QVERIFY(f.dialog->isVisible());
        // Row 1 came through whole, and row 2 keeps Enable and Destination, read before the first
        // absent attribute.
        if (rowsKept > 0) {
            QCOMPARE(f.Table().Cell(1, Col_Mnemonic), QStringLiteral("a"));
            // The failing row keeps the cells read before the missing one.
            QCOMPARE(f.Table().Cell(2, Col_Enable), QStringLiteral("N"));
            QCOMPARE(f.Table().Cell(2, Col_Destination_Address), QStringLiteral("1/1/2"));
            QVERIFY(f.Table().Cell(2, Col_APCI).isEmpty());
        } else {
            // Nothing of the broken file remains: the table equals a fresh one with its headers.
            QVERIFY(f.Table() == [&] {
                Text_Table fresh = Fresh_KNX_Table();
                Set_KNX_Headers(fresh, f.state);
                return fresh;
            }());
        }
    }

    void clickOnNumberSelectsRow()
    {
        Fixture f;
        QVERIFY(f.Open());
        QTableView* grid = f.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(f.Cell(3, Col_Number)).center());
        const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
        // A click on column 0 selects all 17 cells of row 3.
        QCOMPARE(selected.size(), 17);
        for (const QModelIndex& index : selected)
            QCOMPARE(KNX_Table_Model::Table_Row(index), 3);
        // A click elsewhere selects a single cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(f.Cell(2, Col_Mnemonic)).center());
        // A click on a data cell selects that cell alone.
        QCOMPARE(grid->selectionModel()->selectedIndexes(), QModelIndexList{f.Cell(2, Col_Mnemonic)});
    }

    void rowButtons_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row 1") << 1;
        // Both ends of the table: inserting at row 512 drops its own contents, inserting at row 1
        // drops row 512.
        QTest::newRow("row 512") << 512;
    }

    // Insert, Delete (Yes) and Copy / Paste at the current row; the current cell stays.
    void rowButtons()
    {
        QFETCH(int, row);
        Fixture f;
        QVERIFY(f.Open());
        f.Mark_All();
        // This cell must stay current through every button.
        const QModelIndex current = f.Cell(row, Col_Priority);
        f.Grid()->setCurrentIndex(current);

        // Row 512 holds text: the insert that pushes it out is confirmed first.
        f.messages.answers = {true};
        // Mark_All filled row 512, so the insert that pushes it out asks entry 2201 first; yes
        // goes on.
        f.dialog->Btn_InsRow->click();
        QCOMPARE(f.messages.shown, QStringList{f.state.Text(2201)});
        f.messages.Reset();
        // The inserted row is empty.
        QVERIFY(f.Row_Is(row, 0));
        if (row == 1) {
            QVERIFY(f.Row_Is(2, 1));
            // At row 1 each row moved down one, and the old row 512 is gone.
            QVERIFY(f.Row_Is(512, 511));
        }
        QCOMPARE(f.Grid()->currentIndex(), current);

        f.messages.answers = {true};
        // Delete asks with the row number in its text; yes removes the row and moves the rows
        // below up.
        f.dialog->Btn_DelRow->click();
        QCOMPARE(f.messages.questions, QStringList{QStringLiteral("Are you sure to delete the Row number %1").arg(row)});
        // At row 1 the original row 1 is back; at row 512 the row deleted was the empty one just
        // inserted.
        QVERIFY(f.Row_Is(row, row == 1 ? 1 : 0));
        // Row 512 is empty in both cases: at row 1 everything moved up, at row 512 nothing is left
        // to move up.
        QVERIFY(f.Row_Is(512, 0));
        QCOMPARE(f.Grid()->currentIndex(), current);

        // Copy the other end's row, paste it here: this row is empty, nothing is asked.
        const int other = row == 1 ? 511 : 1;
        // other is the far end, still holding its markers: row 511 for row 1, row 1 for row 512.
        f.messages.Reset();
        f.Grid()->setCurrentIndex(f.Cell(other, Col_Mnemonic));
        f.dialog->Btn_CopyRow->click();
        // Copy sets the flag that allows a paste in this opening.
        QVERIFY(f.dialog->Do_Copy_In_Write);
        // The buffer holds the 16 data columns, without the row number.
        QCOMPARE(f.state.Copied_Row.size(), 16);
        // The target is row 512 in both cases, empty after the delete, so the paste asks nothing.
        const QModelIndex target = f.Cell(row == 1 ? 512 : row, Col_Mnemonic);
        f.Grid()->setCurrentIndex(target);
        f.dialog->Btn_PasteRow->click();
        QVERIFY(f.messages.shown.isEmpty());
        QVERIFY(f.Row_Is(KNX_Table_Model::Table_Row(target), other));
        QCOMPARE(f.Grid()->currentIndex(), target);

        // Onto a row with text: asked first, No leaves it.
        f.Grid()->setCurrentIndex(f.Cell(2, Col_Mnemonic));
        // Row 2 holds markers; after Reset no answer is scripted, and the row is left as it is
        // when No is given.
        f.dialog->Btn_PasteRow->click();
        // Pasting over a row with text asks entry 346.
        QCOMPARE(f.messages.questions, QStringList{f.state.Text(346)});
        QVERIFY(f.Row_Is(2, 2));
    }

    void deleteAnsweredNo()
    {
        Fixture f;
        QVERIFY(f.Open());
        f.Mark_All();
        f.Grid()->setCurrentIndex(f.Cell(37, Col_Source_Address));
        // No to the delete.
        f.messages.answers = {false};
        f.dialog->Btn_DelRow->click();
        QCOMPARE(f.messages.questions, QStringList{QStringLiteral("Are you sure to delete the Row number 37")});
        // Row 37 and every row below it, down to 512, are unchanged.
        QVERIFY(f.Row_Is(37, 37));
        QVERIFY(f.Row_Is(512, 512));
    }

    void copyFlagAcrossReopening()
    {
        Fixture f;
        f.Write_Rows(2);
        QVERIFY(f.Open());
        f.Grid()->setCurrentIndex(f.Cell(1, Col_Mnemonic));
        f.dialog->Btn_CopyRow->click();
        // Cancel here closes without asking, since copying changes no cell.
        f.dialog->Btn_Cancel->click();

        QVERIFY(f.Open());
        // A new opening clears the copy flag.
        QVERIFY(!f.dialog->Do_Copy_In_Write);
        f.Grid()->setCurrentIndex(f.Cell(3, Col_Mnemonic));
        f.dialog->Btn_PasteRow->click();
        // With the flag cleared the paste is refused, although the buffer still holds a row.
        QCOMPARE(f.messages.errors, QStringList{QStringLiteral("Error!!! Copy a valid row before Paste it")});
        QVERIFY(f.Table().Cell(3, Col_Source_Address).isEmpty());
        // The buffer itself is kept for the program's run.
        QCOMPARE(f.state.Copied_Row.size(), 16);
        // Buffer index 0 is column 1, so the Mnemonic column is at Col_Mnemonic - 1.
        QCOMPARE(f.state.Copied_Row[Col_Mnemonic - 1], QStringLiteral("command 1"));

        // Copying again in this opening allows the paste.
        f.messages.Reset();
        // A copy in this opening sets the flag again, and the paste over the empty row 3 asks
        // nothing.
        f.Grid()->setCurrentIndex(f.Cell(2, Col_Mnemonic));
        f.dialog->Btn_CopyRow->click();
        f.Grid()->setCurrentIndex(f.Cell(3, Col_Mnemonic));
        f.dialog->Btn_PasteRow->click();
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(Row_Of(f.Table(), 3), Valid_Row(2));
    }

    void pasteOfForeignBuffer()
    {
        Fixture f;
        QVERIFY(f.Open());
        f.dialog->Btn_CopyRow->click();
        // The copy is of the empty row 1; dropping one cell leaves 15, the wrong size for this
        // table.
        f.state.Copied_Row.removeLast();
        f.dialog->Btn_PasteRow->click();
        // A buffer of the wrong size is refused with entry 347, and no paste is made.
        QCOMPARE(f.messages.errors, QStringList{f.state.Text(347)});
    }

    void setLangHeaders()
    {
        Fixture f;
        // Set_Lang takes its captions from these entries: 168 the title, 172 Delete Row, 878 Paste
        // Row, 192 the Source Add header, 719 the OnCMD header.
        f.state.Lang_Strings[168] = QStringLiteral("Zugriff");
        f.state.Lang_Strings[172] = QStringLiteral("Zeile löschen");
        f.state.Lang_Strings[878] = QStringLiteral("Einfügen");
        f.state.Lang_Strings[192] = QStringLiteral("Quelle");
        f.state.Lang_Strings[719] = QStringLiteral("Befehl");
        f.dialog->Set_Lang();
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Zugriff"));
        QCOMPARE(f.dialog->Btn_DelRow->text(), QStringLiteral("Zeile löschen"));
        QCOMPARE(f.dialog->Btn_PasteRow->text(), QStringLiteral("Einfügen"));
        const QAbstractItemModel* model = f.Grid()->model();
        QCOMPARE(model->headerData(Col_Source_Address, Qt::Horizontal).toString(), QStringLiteral("Quelle"));
        QCOMPARE(model->headerData(Col_On_Command, Qt::Horizontal).toString(), QStringLiteral("Befehl"));
        // Enable has no entry changed here and keeps its English header.
        QCOMPARE(model->headerData(Col_Enable, Qt::Horizontal).toString(), QStringLiteral("Enable"));
        // An opening keeps the new headers.
        QVERIFY(f.Open());
        // The headers given by Set_Lang remain after FormShow.
        QCOMPARE(model->headerData(Col_Source_Address, Qt::Horizontal).toString(), QStringLiteral("Quelle"));
    }

    // What the grid and the buttons keep laid out between repaints never
    // outlives a change of their texts.
    void repaintShowsChangedTexts()
    {
        Fixture f;
        f.Write_Rows(3);
        QVERIFY(f.Open());
        // Grabs before a change, after it, and after putting it back: the images must differ after
        // the change and match again once the texts are restored.
        const auto shot = [](QWidget* widget) { return widget->grab().toImage(); };
        const QImage grid = shot(f.Grid()->viewport());
        const QImage button = shot(f.dialog->Btn_DelRow);
        // Setting data through the model must succeed so that the grid has a new text to draw.
        QVERIFY(f.dialog->Model->setData(f.Cell(2, Col_Mnemonic), QStringLiteral("another text"), Qt::EditRole));
        f.state.Lang_Strings[172] = QStringLiteral("Zeile löschen");
        f.dialog->Set_Lang();
        QVERIFY(shot(f.Grid()->viewport()) != grid);
        QVERIFY(shot(f.dialog->Btn_DelRow) != button);
        // The old texts restored, so nothing else may have changed in the images.
        QVERIFY(f.dialog->Model->setData(f.Cell(2, Col_Mnemonic), QStringLiteral("command 2"), Qt::EditRole));
        f.state.Lang_Strings[172] = QStringLiteral("Delete Row");
        f.dialog->Set_Lang();
        QCOMPARE(shot(f.Grid()->viewport()), grid);
        QCOMPARE(shot(f.dialog->Btn_DelRow), button);
    }

    // The main window creates the dialog last, re-captions it on a language
    // change and shows it modally only while a configuration is active.
    void shownFromMainWindow()
    {
        QTemporaryDir app;
        ProgramState state;
        test::ScriptedMessages messages;
        // The window builds its dialogs from the state, the message boxes and the application
        // folder.
        TFLoomwrightFirmWare window(state, messages, app.path());
        // The access dialog is the last created and the last to get new captions.
        QCOMPARE(window.Dialogs().Creation_Order().last(), QStringLiteral("FKNXAccess"));
        QCOMPARE(window.Dialogs().Lang_Order().last(), QStringLiteral("FKNXAccess"));
        auto* dialog = window.findChild<TFKNXAccess*>();
        QVERIFY(dialog);
        auto* button = window.findChild<Flat_Button*>(QStringLiteral("Btn_KNX_Access"));
        QVERIFY(button);

        // With no project the button shows error 18 and never opens the dialog.
        state.Dir_Project.clear();
        button->click();
        QCOMPARE(messages.errors, QStringList{state.Text(18)});
        QVERIFY(!dialog->isVisible());

        // Entry 168 is the title, which Change_Language must pass on to the dialog.
        state.Lang_Strings[168] = QStringLiteral("Zugriff");
        window.Change_Language();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Zugriff"));

        // Dir_Project is set before Set_Files, as in the fixture.
        state.Dir_Project = app.path();
        Set_Files(state);
        messages.Reset();
        bool wasModal = false;
        // click() opens the dialog modally and blocks, so the check runs from a zero timer inside
        // that loop; the Cancel click ends the loop so click() returns.
        QTimer::singleShot(0, dialog, [&] {
            wasModal = QApplication::activeModalWidget() == dialog;
            dialog->Btn_Cancel->click();
        });
        button->click();
        QVERIFY(wasModal);
        // Nothing was changed, so Cancel asks nothing.
        QVERIFY(messages.shown.isEmpty());
    }

    // Showing the window again (a restore after minimising) loads nothing:
    // edits, the copy flag and the read error of the opening stay as they are.
    void reshowKeepsTheOpening()
    {
        Fixture f;
        f.Write_Rows(2);
        QVERIFY(f.Open());
        // An edit and a copy that a reload would undo.
        f.dialog->Model->setData(f.Cell(1, Col_Mnemonic), QStringLiteral("typed"));
        f.dialog->Btn_CopyRow->click();
        f.dialog->hide();
        f.dialog->show();
        QShowEvent again;
        // A second show event alone must not start a load.
        QApplication::sendEvent(f.dialog.get(), &again);
        QCOMPARE(f.Table().Cell(1, Col_Mnemonic), QStringLiteral("typed"));
        QVERIFY(f.dialog->Do_Copy_In_Write);
        QVERIFY(f.messages.shown.isEmpty());

        // A broken file, read by the next real opening.
        test::Write_Bytes(f.state.File_KNX_Access, "<BACnet_to_KNX><KNX_in_Write><row");
        f.dialog->hide();
        QVERIFY(f.Open());
        QCOMPARE(f.messages.errors.size(), 1);
        f.dialog->hide();
        f.dialog->show();
        // The opening reported the broken file once; showing again adds no second error.
        QCOMPARE(f.messages.errors.size(), 1);
    }

    void leaveAsksAfterChange_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changed");
        // Three ways to leave, each without and with a change: six rows.
        for (const char* how : {"Cancel", "Escape", "close box"}) {
            QTest::addRow("%s, unchanged", how) << QString(how) << false;
            QTest::addRow("%s, changed", how) << QString(how) << true;
        }
    }

    // Cancel, Escape and the close box ask before dropping changes; No keeps the dialog.
    void leaveAsksAfterChange()
    {
        QFETCH(QString, how);
        QFETCH(bool, changed);
        Fixture f;
        QVERIFY(f.Open());
        if (changed) {
            f.Click(4, Col_Mnemonic);
            // A real edit by keys: the typed x starts an editor on the mnemonic.
            QTest::keyClicks(f.Grid(), QStringLiteral("x"));
            // Enter in the editor commits the x.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(f.Table().Cell(4, Col_Mnemonic), QStringLiteral("x"));
        }
        const auto leave = [&] {
            if (how == QLatin1String("Cancel"))
                f.dialog->Btn_Cancel->click();
            else if (how == QLatin1String("Escape"))
                QTest::keyClick(f.Grid(), Qt::Key_Escape);
            else if (how == QLatin1String("close box"))
                f.dialog->close();
            else
                QFAIL(qPrintable("no way to leave named " + how));
        };
        // The first leave: unchanged closes with no question; changed asks, and with no answer
        // scripted the dialog stays.
        leave();
        if (!changed) {
            QVERIFY(f.messages.shown.isEmpty());
            QVERIFY(!f.dialog->isVisible());
            return;
        }
        // Each way of leaving asks entry 167 and the edit is still there.
        QCOMPARE(f.messages.questions, QStringList{f.state.Text(167)});
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.Table().Cell(4, Col_Mnemonic), QStringLiteral("x"));
        f.messages.answers = {true};
        // Leaving again with a scripted yes closes and rejects.
        leave();
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    }

    void okRefusesToLoseRows_data()
    {
        QTest::addColumn<QString>("below");
        QTest::addColumn<bool>("refused");
        // Rows 1 to 3 are filled and row 4 has no source address; text below it would not be
        // saved.
        QTest::newRow("mnemonic below the gap") << QStringLiteral("lost") << true;
        // Text of blanks counts as no text.
        QTest::newRow("blanks only") << QStringLiteral("   ") << false;
        QTest::newRow("nothing") << QString() << false;
    }

    // A row after the first empty Source Add with text would be lost: OK refuses.
    void okRefusesToLoseRows()
    {
        QFETCH(QString, below);
        QFETCH(bool, refused);
        Fixture f;
        f.Write_Rows(3);
        const QByteArray written = test::Read_Bytes(f.state.File_KNX_Access);
        QVERIFY(f.Open());
        f.dialog->Model->setData(f.Cell(6, Col_Mnemonic), below);
        // Row 7's checked Extended is set in every case and never causes a refusal, as the last
        // two data rows show.
        f.dialog->Model->setData(f.Cell(7, Col_Extended), Qt::Checked, Qt::CheckStateRole);
        f.dialog->Btn_OK->click();
        if (!refused) {
            QVERIFY(f.messages.shown.isEmpty());
            QVERIFY(!f.dialog->isVisible());
            return;
        }
        // Entry 2200 names row 4, the first empty Source Add.
        QCOMPARE(f.messages.errors, QStringList{f.state.Text(2200).arg(4)});
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(test::Read_Bytes(f.state.File_KNX_Access), written);
        // The whole of row 4 is selected, all 17 cells.
        const QModelIndexList selected = f.Grid()->selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 17);
        for (const QModelIndex& index : selected)
            QCOMPARE(KNX_Table_Model::Table_Row(index), 4);
    }

    // Insert Row at a full table asks; No leaves the table as it was.
    void insertAtFullTableAsks()
    {
        Fixture f;
        QVERIFY(f.Open());
        // Text with blanks around it still counts as text.
        f.dialog->Model->setData(f.Cell(512, Col_Poll_Time), QStringLiteral(" 5 "));
        // Insert works at the current row, here row 2.
        f.Click(2, Col_Mnemonic);
        const Text_Table before = f.Table();
        // With no answer scripted the question counts as No and the table stays as it was.
        f.dialog->Btn_InsRow->click();
        QCOMPARE(f.messages.questions, QStringList{f.state.Text(2201)});
        QVERIFY(f.Table() == before);
        // Blanks only: nothing to lose, nothing asked.
        f.messages.Reset();
        // Blanks only: nothing to lose, nothing asked.
        f.dialog->Model->setData(f.Cell(512, Col_Poll_Time), QStringLiteral("  "));
        f.dialog->Btn_InsRow->click();
        QVERIFY(f.messages.shown.isEmpty());
        // The old row 2, with Enable Y, moves down to row 3; the inserted row 2 is wholly blank,
        // Enable too.
        QCOMPARE(f.Table().Cell(3, Col_Enable), QStringLiteral("Y"));
        QVERIFY(f.Table().Cell(2, Col_Enable).isEmpty());
    }

    void numberColumnIsFixed_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startColumn");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Column 0 can never become current: Left stops at column 1.
        QTest::newRow("Left at column 1") << 3 << 1 << int(Qt::Key_Left) << 0 << 3 << 1;
        QTest::newRow("Home") << 3 << 9 << int(Qt::Key_Home) << 0 << 3 << 1;
        // Shift+Tab from column 1 wraps to the last column, 16, of the row above.
        QTest::newRow("Shift+Tab wraps to the row above") << 3 << 1 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 2 << 16;
        // Tab from column 16 wraps to column 1 of the next row.
        QTest::newRow("Tab wraps to column 1") << 3 << 16 << int(Qt::Key_Tab) << 0 << 4 << 1;
        // Ctrl+Home goes to row 1, column 1.
        QTest::newRow("Ctrl+Home") << 9 << 5 << int(Qt::Key_Home) << int(Qt::ControlModifier) << 1 << 1;
    }

    void numberColumnIsFixed()
    {
        QFETCH(int, startRow);
        QFETCH(int, startColumn);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        QFETCH(int, column);
        Fixture f;
        QVERIFY(f.Open());
        f.Grid()->setCurrentIndex(f.Cell(startRow, startColumn));
        QTest::keyClick(f.Grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.Grid()->currentIndex(), f.Cell(row, column));
    }

    // A click on a row number selects the row without making the number
    // current; Shift+click extends to whole rows.
    void rowNumberClicksSelectRows()
    {
        Fixture f;
        QVERIFY(f.Open());
        QTableView* grid = f.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(f.Cell(3, Col_Number)).center());
        // The click on the number makes column 1 of the row current.
        QCOMPARE(grid->currentIndex(), f.Cell(3, Col_Enable));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          grid->visualRect(f.Cell(6, Col_Number)).center());
        // Shift+click on row 6 extends to whole rows 3 to 6: 4 * 17 cells.
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4 * 17);
        // Shift+arrows and Shift+End extend a range of cells.
        f.Click(2, Col_APCI);
        // From row 2 APCI (column 4): Shift+Down reaches row 3, and Shift+End column 16, so 2 rows
        // of 13 columns.
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 2 * 13);
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A selects all 512 rows with all 17 columns, the number column included.
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 512 * 17);
    }

    // Copy, paste, cut, clear, undo and redo with the keys of a spreadsheet.
    void clipboardKeysAndUndo()
    {
        Fixture f;
        QVERIFY(f.Open());
        QTableView* grid = f.Grid();
        // Texts that the clipboard format has to carry: a tab, a line break, quotes, leading
        // blanks, & and non-ASCII characters.
        const QStringList awkward = {QStringLiteral("a\tb"), QStringLiteral("two\nlines"), QStringLiteral("say \"hi\""),
                                     QStringLiteral("  lead"), QStringLiteral("R&D"), QStringLiteral("Zürich °C")};
        Text_Table table = f.Table();
        // i / 2 gives the row and i % 2 the column: rows 1 to 3, columns Length and Mnemonic.
        for (int i = 0; i < awkward.size(); ++i)
            table.Set_Cell(1 + i / 2, Col_Mnemonic - 1 + i % 2, awkward[i]);
        // Apply_Table pushes one undo step.
        f.dialog->Apply_Table(table, QStringLiteral("Import"));
        QCOMPARE(f.dialog->Undo_Stack->count(), 1);

        // From row 1 Length, the selection grows to 3 rows by 2 columns.
        f.Click(1, Col_Length);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // The clipboard holds exactly what Encode_Cells gives for that 3 by 2 block.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 Encode_Cells({{awkward[0], awkward[1]}, {awkward[2], awkward[3]}, {awkward[4], awkward[5]}}));

        f.Click(10, Col_Source_Address);
        // Pasted at row 10 Source Add in the same 3 by 2 shape; the pasted cells end up selected
        // and the paste is one more undo step.
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        for (int i = 0; i < awkward.size(); ++i)
            QCOMPARE(f.Table().Cell(10 + i / 2, Col_Source_Address + i % 2), awkward[i]);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 6);
        QCOMPARE(f.dialog->Undo_Stack->count(), 2);

        // Ctrl+Z undoes the whole paste and Ctrl+Y redoes it.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.Table().Cell(11, Col_Source_Address).isEmpty());
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.Table().Cell(11, Col_Source_Address), awkward[2]);
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z redoes as well.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.Table().Cell(12, Col_Destination_Address), awkward[5]);

        // Cut empties the cells; Shift+Insert pastes them back elsewhere.
        f.Click(10, Col_Source_Address);
        // Cut empties the single cell and leaves awkward[0] on the clipboard.
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(f.Table().Cell(10, Col_Source_Address).isEmpty());
        f.Click(20, Col_Mnemonic);
        // Shift+Insert pastes that cell at row 20 Mnemonic.
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(f.Table().Cell(20, Col_Mnemonic), awkward[0]);

        // Delete clears: a check cell to "N", a list cell to empty.
        f.dialog->Model->setData(f.Cell(5, Col_Priority), QStringLiteral("Low"));
        f.Click(5, Col_Source_Address);
        // Enable to Priority of row 5: a check cell, three text cells and a list cell.
        grid->selectionModel()->select(QItemSelection(f.Cell(5, Col_Enable), f.Cell(5, Col_Priority)),
                                       QItemSelectionModel::ClearAndSelect);
        // Delete sets the check cell to N, not empty, and the list cell to empty.
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(f.Table().Cell(5, Col_Enable), QStringLiteral("N"));
        QVERIFY(f.Table().Cell(5, Col_Priority).isEmpty());
        // One undo brings back the whole clear.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Table().Cell(5, Col_Priority), QStringLiteral("Low"));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void pasteAtTheEdges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("message");
        // The 2 by 2 block at row 511 column 15 ends exactly at row 512 column 16.
        QTest::newRow("fits") << QStringLiteral("a\tb\r\nc\td\r\n") << 511 << 15 << QStringList{};
        // A 3 by 3 block there keeps 2 of its 3 rows and 2 of its 3 columns, the four numbers the
        // message takes.
        QTest::newRow("cut right and below") << QStringLiteral("a\tb\tc\nd\te\tf\ng\th\ti\n") << 511 << 15
                                             << QStringList{"2", "3", "2", "3"};
    }

    // A block is cut at row 512 and column 16 with one message; one undo step.
    void pasteAtTheEdges()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, message);
        Fixture f;
        QVERIFY(f.Open());
        // Text set directly, as if copied from elsewhere.
        QGuiApplication::clipboard()->setText(text);
        f.Click(row, column);
        QTest::keyClick(f.Grid(), Qt::Key_V, Qt::ControlModifier);
        // Cell (512, 15) gets the first cell of the block's second row: c from the block that
        // fits, d from the one that was cut.
        QCOMPARE(f.Table().Cell(512, 15), message.isEmpty() ? QStringLiteral("c") : QStringLiteral("d"));
        if (message.isEmpty())
            QVERIFY(f.messages.shown.isEmpty());
        else
            QCOMPARE(f.messages.errors,
                     QStringList{f.state.Text(2202).arg(message[0], message[1], message[2], message[3])});
        // The paste, cut or not, is a single undo step.
        QCOMPARE(f.dialog->Undo_Stack->count(), 1);
    }

    // One copied text fills every selected cell, in the form each column takes.
    void singleTextFillsSelection()
    {
        Fixture f;
        QVERIFY(f.Open());
        // One cell of text, with its line end.
        QGuiApplication::clipboard()->setText(QStringLiteral("x\n"));
        // Extended to OnChange over rows 2 to 4: 12 check cells.
        f.Grid()->selectionModel()->select(QItemSelection(f.Cell(2, Col_Extended), f.Cell(4, Col_On_Change)),
                                           QItemSelectionModel::ClearAndSelect);
        QTest::keyClick(f.Grid(), Qt::Key_V, Qt::ControlModifier);
        // A check column stores any pasted text as Y.
        for (int r = 2; r <= 4; ++r) {
            for (int c = Col_Extended; c <= Col_On_Change; ++c)
                QCOMPARE(f.Table().Cell(r, c), QStringLiteral("Y"));
        }
        // Filling 12 cells is still one undo step.
        QCOMPARE(f.dialog->Undo_Stack->count(), 1);
    }

    // Typing replaces the cell, Enter commits and moves down, F2 edits,
    // Escape drops the edit and leaves the dialog open.
    void typingEnterAndEscape()
    {
        Fixture f;
        QVERIFY(f.Open());
        QTableView* grid = f.Grid();
        // 9.9.9 is what the final undo must bring back.
        f.dialog->Model->setData(f.Cell(2, Col_Source_Address), QStringLiteral("9.9.9"));
        f.Click(2, Col_Source_Address);
        // The key 1 opens the editor and replaces the old text.
        QTest::keyClick(grid, Qt::Key_1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(".1.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.Table().Cell(2, Col_Source_Address), QStringLiteral("1.1.5"));
        // Enter committed and moved down to row 3.
        QCOMPARE(grid->currentIndex(), f.Cell(3, Col_Source_Address));
        // Enter without an editor moves down too.
        QTest::keyClick(grid, Qt::Key_Return);
        // Enter with no editor open moves down as well.
        QCOMPARE(grid->currentIndex(), f.Cell(4, Col_Source_Address));

        f.Click(2, Col_Source_Address);
        // F2 opens the line editor on the existing text.
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, QStringLiteral("0"));
        // Escape drops the edit and closes the editor only.
        QTest::keyClick(editor, Qt::Key_Escape);
        // The dialog is still open, the cell still holds 1.1.5, and no question was asked.
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.Table().Cell(2, Col_Source_Address), QStringLiteral("1.1.5"));
        QVERIFY(f.messages.shown.isEmpty());
        // One undo returns 9.9.9: the typed edit was one step and the dropped edit none.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Table().Cell(2, Col_Source_Address), QStringLiteral("9.9.9"));
    }

    // Ctrl+D copies the top cell down; Ctrl+Shift+D counts addresses and
    // places positions next to each other.
    void fillKeys()
    {
        Fixture f;
        QVERIFY(f.Open());
        Text_Table table = f.Table();
        // Row 1 is valid, with 1/1/1 and position 10; rows 2 to 4 are empty.
        Set_Row(table, 1, Valid_Row(1));
        table.Set_Cell(1, Col_Destination_Address, QStringLiteral("1/1/1"));
        table.Set_Cell(1, Col_Position, QStringLiteral("10"));
        // Put in as one change, which the undo at the end does not reach.
        f.dialog->Apply_Table(table, QStringLiteral("Import"));
        f.Grid()->selectionModel()->select(QItemSelection(f.Cell(1, Col_Enable), f.Cell(4, Col_Mnemonic)),
                                           QItemSelectionModel::ClearAndSelect);
        // Ctrl+Shift+D over rows 1 to 4 copies row 1 down but counts the destination up and gives
        // each row the bytes after the row above.
        QTest::keyClick(f.Grid(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        const QStringList dests = {"1/1/1", "1/1/2", "1/1/3", "1/1/4"};
        // With length 2: 10, 12, 14, 16.
        const QStringList positions = {"10", "12", "14", "16"};
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(f.Table().Cell(r, Col_Destination_Address), dests[r - 1]);
            QCOMPARE(f.Table().Cell(r, Col_Position), positions[r - 1]);
            QCOMPARE(f.Table().Cell(r, Col_Mnemonic), QStringLiteral("command 1"));
        }
        // Ctrl+D copies row 1 unchanged into every row, destination and position included.
        QTest::keyClick(f.Grid(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(f.Table().Cell(4, Col_Destination_Address), QStringLiteral("1/1/1"));
        QCOMPARE(f.Table().Cell(4, Col_Position), QStringLiteral("10"));
        // One undo brings the counted position 16 back.
        QTest::keyClick(f.Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Table().Cell(4, Col_Position), QStringLiteral("16"));
    }

    // Ctrl++ and Ctrl+- run Insert Row and Delete Row, undone as one step each.
    void rowKeysAndUndo()
    {
        Fixture f;
        f.Write_Rows(3);
        QVERIFY(f.Open());
        f.Click(2, Col_Mnemonic);
        // Inserting at row 2 asks nothing, since row 512 is empty.
        QTest::keyClick(f.Grid(), Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.Table().Cell(2, Col_Mnemonic).isEmpty());
        QCOMPARE(f.Table().Cell(3, Col_Mnemonic), QStringLiteral("command 2"));
        f.messages.answers = {true};
        f.Click(1, Col_Mnemonic);
        // Ctrl with minus deletes the current row after the same question as the Delete Row
        // button.
        QTest::keyClick(f.Grid(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.messages.questions, QStringList{QStringLiteral("Are you sure to delete the Row number 1")});
        QVERIFY(f.Table().Cell(1, Col_Mnemonic).isEmpty());
        QTest::keyClick(f.Grid(), Qt::Key_Z, Qt::ControlModifier);
        // Two undos reverse the delete and then the insert, giving the rows as they were read.
        QTest::keyClick(f.Grid(), Qt::Key_Z, Qt::ControlModifier);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Row_Of(f.Table(), r), Valid_Row(r));
        // Back as loaded counts as unchanged, so Cancel closes without a question.
        QVERIFY(!f.dialog->Is_Modified());
        f.dialog->Btn_Cancel->click();
        QVERIFY(!f.dialog->isVisible());
    }

    // Ctrl+F, typing, F3 / Shift+F3, the row filter and Escape, with real keys.
    void findBar()
    {
        Fixture f;
        f.Write_Rows(30);
        QVERIFY(f.Open());
        // Ctrl+F shows the bar and puts the focus in its text field.
        QTest::keyClick(f.Grid(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f.dialog->Find_Bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), f.dialog->Find_Bar->E_Find);
        // The search ignores case; of rows 1 to 30, command 2 and 20 to 29 match: eleven rows.
        QTest::keyClicks(f.dialog->Find_Bar->E_Find, QStringLiteral("COMMAND 2"));
        // command 2, 20 to 29: eleven rows.
        QCOMPARE(f.dialog->Find_Bar->L_Count->text(), f.state.Text(2211).arg(11));
        QCOMPARE(f.Grid()->currentIndex(), f.Cell(2, Col_Mnemonic));
        // F3 goes from row 2 to the next match, row 20.
        QTest::keyClick(f.dialog->Find_Bar->E_Find, Qt::Key_F3);
        QCOMPARE(f.Grid()->currentIndex(), f.Cell(20, Col_Mnemonic));
        // Shift+F3 goes back to row 2, then wraps round to the last match, row 29.
        QTest::keyClick(f.dialog->Find_Bar->E_Find, Qt::Key_F3, Qt::ShiftModifier);
        QTest::keyClick(f.dialog->Find_Bar->E_Find, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(f.Grid()->currentIndex(), f.Cell(29, Col_Mnemonic));
        // The current match is highlighted.
        QVERIFY(f.dialog->Model->data(f.Cell(29, Col_Mnemonic), Qt::BackgroundRole).isValid());

        // The filter hides every row that does not match: 11 of 512 stay visible.
        f.dialog->Find_Bar->CB_Filter->setChecked(true);
        int shown = 0;
        for (int r = 1; r <= 512; ++r)
            shown += f.Grid()->isRowHidden(r - 1) ? 0 : 1;
        QCOMPARE(shown, 11);
        // Filtering hides rows and renumbers nothing: row 20 still shows 20.
        QCOMPARE(f.Grid()->model()->data(f.Cell(20, Col_Number)).toString(), QStringLiteral("20"));
        // COMMAND 2x matches nothing, shown by entry 2209.
        QTest::keyClicks(f.dialog->Find_Bar->E_Find, QStringLiteral("x"));
        QCOMPARE(f.dialog->Find_Bar->L_Count->text(), f.state.Text(2209));

        // Escape closes only the bar, shows every row again and clears the highlight.
        QTest::keyClick(f.dialog->Find_Bar->E_Find, Qt::Key_Escape);
        QVERIFY(!f.dialog->Find_Bar->isVisible());
        QVERIFY(f.dialog->isVisible());
        QVERIFY(!f.Grid()->isRowHidden(5));
        QVERIFY(!f.dialog->Model->data(f.Cell(29, Col_Mnemonic), Qt::BackgroundRole).isValid());
        // Searching and filtering change no data.
        QVERIFY(!f.dialog->Is_Modified());
    }

    // A failed check selects its cell; live marks show the same rule while typing.
    void errorsWhereTheyAre()
    {
        Fixture f;
        f.Write_Rows(5);
        QVERIFY(f.Open());
        f.Click(1, Col_Mnemonic);
        QVERIFY(!f.dialog->Model->data(f.Cell(4, Col_Priority), Qt::BackgroundRole).isValid());
        // High fails the priority check; mark and tooltip appear at once, without waiting for OK.
        f.dialog->Model->setData(f.Cell(4, Col_Priority), QStringLiteral("High"));
        const QString expected = Error_Row(4, f.state.Text(221));
        QVERIFY(f.dialog->Model->data(f.Cell(4, Col_Priority), Qt::BackgroundRole).isValid());
        QCOMPARE(f.dialog->Model->data(f.Cell(4, Col_Priority), Qt::ToolTipRole).toString(), expected);
        // OK reports the same text as the tooltip.
        f.dialog->Btn_OK->click();
        QCOMPARE(f.messages.errors, QStringList{expected});
        // OK makes the failing cell current and selects it alone.
        QCOMPARE(f.Grid()->currentIndex(), f.Cell(4, Col_Priority));
        QCOMPARE(f.Grid()->selectionModel()->selectedIndexes(), QModelIndexList{f.Cell(4, Col_Priority)});

        // A destination used twice is marked on both rows; rows after the end are shaded.
        f.dialog->Model->setData(f.Cell(5, Col_Destination_Address), QStringLiteral("1/2/2"));
        // Row 5 now has row 2's destination 1/2/2; row 2 is marked, and its tooltip ends with the
        // other row, 5.
        QVERIFY(f.dialog->Model->data(f.Cell(2, Col_Destination_Address), Qt::BackgroundRole).isValid());
        QVERIFY(f.dialog->Model->data(f.Cell(2, Col_Destination_Address), Qt::ToolTipRole).toString().endsWith("5"));
        // Row 3, with its own destination, stays unmarked.
        QVERIFY(!f.dialog->Model->data(f.Cell(3, Col_Destination_Address), Qt::BackgroundRole).isValid());
        // Rows 1 to 5 are filled and row 6 is empty, so row 7 lies after the end and is shaded,
        // while row 5 is not.
        QVERIFY(f.dialog->Model->data(f.Cell(7, Col_Mnemonic), Qt::BackgroundRole).isValid());
        QVERIFY(!f.dialog->Model->data(f.Cell(5, Col_Mnemonic), Qt::BackgroundRole).isValid());
    }
};

QTEST_MAIN(TestKNXAccessDialog)
#include "tst_knx_access_dialog.moc"
