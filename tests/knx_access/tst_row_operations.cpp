/*
 * Tests the row operations of the KNX commands table: inserting, deleting, confirming a delete,
 * copying and pasting single rows. Most tests start from a table whose header and data cells each
 * hold a distinct marker, so a row's origin can be recognised after rows shift. Column 0 must keep
 * each row's own number throughout. Messages and yes/no answers go through test::ScriptedMessages,
 * whose recorded errors and questions are compared with each case. Row numbers outside 1-512 must
 * leave the table, the copy buffer and the messages untouched.
 */
#include "common/scripted_messages.h"
#include "knx_access/knx_access_file.h"
#include "common/english_state.h"
#include "knx_access/row_operations.h"

#include <QTest>

using namespace lw;
using Cells = QMap<int, QString>;

namespace {

QString Marker(int r, int c)
{
    // The marker, such as r3c5, is unique to each data cell.
    return QStringLiteral("r%1c%2").arg(r).arg(c);
}

// The commands table with a header, row numbers and a distinct text in every data cell.
Text_Table Marked_Table()
{
    // Column 0 of the data rows is left as Fresh_KNX_Table made it, and Verify_Row expects it to
    // read the row number after every operation.
    Text_Table table = Fresh_KNX_Table();
    for (int c = 0; c < table.Column_Count(); ++c)
        table.Set_Cell(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r < table.Row_Count(); ++r) {
        for (int c = 1; c < table.Column_Count(); ++c)
            table.Set_Cell(r, c, Marker(r, c));
    }
    return table;
}

// Compares data row r of table with row source of Marked_Table (0: an empty row),
// and the fixed header and number column.
void Verify_Row(const Text_Table& table, int r, int source)
{
    QCOMPARE(table.Cell(r, 0), QString::number(r));
    for (int c = 1; c < table.Column_Count(); ++c)
        QCOMPARE(table.Cell(r, c), source ? Marker(source, c) : QString());
}

void Verify_Header(const Text_Table& table)
{
    for (int c = 0; c < table.Column_Count(); ++c)
        QCOMPARE(table.Cell(0, c), QStringLiteral("H%1").arg(c));
}

} // namespace

class TestRowOperations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void insertRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("row 1") << 1;
        QTest::newRow("row 256") << 256;
        QTest::newRow("row 511") << 511;
        QTest::newRow("row 512") << 512;
    }

    void insertRow()
    {
        QFETCH(int, row);
        Text_Table table = Marked_Table();
        Insert_Row(row, table);
        Verify_Header(table);
        // Rows above the insert point stay, the inserted row is empty and each later row holds the
        // one above it, so old row 512 falls off. Inserting at 512 only empties row 512.
        for (int r = 1; r <= 512; ++r)
            Verify_Row(table, r, r < row ? r : r == row ? 0 : r - 1);
    }

    void deleteRow_data() { insertRow_data(); }

    void deleteRow()
    {
        QFETCH(int, row);
        Text_Table table = Marked_Table();
        Delete_Row(row, table);
        Verify_Header(table);
        // Rows below the deleted one move up by one and row 512 is left empty. For row 256, row
        // 256 holds old 257 and row 511 holds old 512.
        for (int r = 1; r <= 512; ++r)
            Verify_Row(table, r, r < row ? r : r == 512 ? 0 : r + 1);
    }

    void rowsOutsideTheDataAreIgnored_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("header") << 0;
        QTest::newRow("past the end") << 513;
        QTest::newRow("negative") << -1;
    }

    void rowsOutsideTheDataAreIgnored()
    {
        QFETCH(int, row);
        const ProgramState state = test::English_State();
        test::ScriptedMessages messages;
        // Two yes answers are ready, yet no question may be shown for a row outside the data.
        messages.answers = {true, true};
        Text_Table table = Marked_Table();
        const Text_Table before = table;
        // The buffer must keep this content when the row to copy is invalid.
        QStringList copied{QStringLiteral("kept")};
        Insert_Row(row, table);
        Delete_Row(row, table);
        QVERIFY(!Confirm_Delete_Row(row, table, state, messages));
        Copy_Row(table, row, copied);
        // Even with a full 16-cell buffer marked as copied, a paste outside the data changes
        // nothing.
        Paste_Row(table, row, true, QStringList(16, QStringLiteral("x")), KNX_Check_Columns, state, messages);
        QCOMPARE(table, before);
        QCOMPARE(copied, QStringList{QStringLiteral("kept")});
        QVERIFY(messages.shown.isEmpty());
    }

    void confirmDelete_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        QTest::newRow("row 1, yes") << 1 << true;
        QTest::newRow("row 512, yes") << 512 << true;
        QTest::newRow("row 37, no") << 37 << false;
    }

    void confirmDelete()
    {
        QFETCH(int, row);
        QFETCH(bool, yes);
        const ProgramState state = test::English_State();
        test::ScriptedMessages messages;
        messages.answers = {yes};
        Text_Table table = Marked_Table();
        Text_Table expected = table;
        if (yes)
            Delete_Row(row, expected);
        // The question names the row, and only a yes deletes, leaving the table as Delete_Row
        // would.
        QCOMPARE(Confirm_Delete_Row(row, table, state, messages), yes);
        QCOMPARE(messages.questions, QStringList{QStringLiteral("Are you sure to delete the Row number %1").arg(row)});
        QVERIFY(messages.errors.isEmpty());
        QCOMPARE(table, expected);
    }

    void copyRow_data() { insertRow_data(); }

    void copyRow()
    {
        QFETCH(int, row);
        const Text_Table table = Marked_Table();
        QStringList copied{QStringLiteral("old")};
        // The old content is replaced, not appended to: 16 cells from columns 1-16, without the
        // row number column.
        Copy_Row(table, row, copied);
        QCOMPARE(copied.size(), 16);
        for (int c = 1; c <= 16; ++c)
            QCOMPARE(copied[c - 1], Marker(row, c));
    }

    void paste_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<Cells>("target");   // cells of the target row before the paste
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("pasted");

        // Expected message texts, compared exactly.
        const QString noCopy = QStringLiteral("Error!!! Copy a valid row before Paste it");
        const QString badCopy = QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it");
        const QString overwrite = QStringLiteral("Row Already used. Do you want to overwrite the values?");
        const QMap<int, QString> fresh{{Col_Enable, "Y"}};
        const QMap<int, QString> used{{Col_Enable, "Y"}, {Col_Mnemonic, "x"}};

        // The missing-copy error comes first: with a used target no overwrite question is asked,
        // although a yes is scripted.
        QTest::newRow("nothing copied") << 1 << false << 16 << fresh << QList<bool>{} << QStringList{noCopy}
                                        << QStringList{} << false;
        QTest::newRow("nothing copied, used row") << 1 << false << 16 << used << QList<bool>{true}
                                                  << QStringList{noCopy} << QStringList{} << false;
        // Only a buffer of exactly 16 cells is pasted; 15, 17 and 0 cells all give the bad-copy
        // error.
        QTest::newRow("short buffer") << 1 << true << 15 << fresh << QList<bool>{} << QStringList{badCopy}
                                      << QStringList{} << false;
        QTest::newRow("long buffer") << 512 << true << 17 << fresh << QList<bool>{} << QStringList{badCopy}
                                     << QStringList{} << false;
        QTest::newRow("empty buffer") << 1 << true << 0 << fresh << QList<bool>{} << QStringList{badCopy}
                                      << QStringList{} << false;
        // A row with only Enable set counts as unused, so it is overwritten without a question, at
        // either end of the table.
        QTest::newRow("fresh row 1") << 1 << true << 16 << fresh << QList<bool>{} << QStringList{} << QStringList{}
                                     << true;
        QTest::newRow("fresh row 512") << 512 << true << 16 << fresh << QList<bool>{} << QStringList{}
                                       << QStringList{} << true;
        // Cells of the check columns do not make a row used, whatever they hold, even an x.
        QTest::newRow("only check cells set")
            << 3 << true << 16
            << QMap<int, QString>{{Col_Enable, "N"}, {Col_Extended, "Y"}, {Col_ReTest, "Y"}, {Col_On_Command, "Y"},
                                  {Col_On_Change, "x"}, {Col_On_Timer, "Y"}}
            << QList<bool>{} << QStringList{} << QStringList{} << true;
        // Text cells holding only spaces or tabs count as empty.
        QTest::newRow("blank text cells") << 3 << true << 16
                                          << QMap<int, QString>{{Col_Source_Address, " \t"}, {Col_Mnemonic, " "}}
                                          << QList<bool>{} << QStringList{} << QStringList{} << true;
        // A filled Mnemonic makes the row used, so the overwrite question is asked and only a yes
        // pastes.
        QTest::newRow("used row, yes") << 1 << true << 16 << used << QList<bool>{true} << QStringList{}
                                       << QStringList{overwrite} << true;
        QTest::newRow("used row, no") << 512 << true << 16 << used << QList<bool>{false} << QStringList{}
                                      << QStringList{overwrite} << false;
        // A list column such as Priority and a number column such as Position each make the row
        // used, even with Position 0.
        QTest::newRow("list column used") << 2 << true << 16 << QMap<int, QString>{{Col_Priority, "Low"}}
                                          << QList<bool>{false} << QStringList{} << QStringList{overwrite} << false;
        QTest::newRow("number column used") << 2 << true << 16 << QMap<int, QString>{{Col_Position, "0"}}
                                            << QList<bool>{true} << QStringList{} << QStringList{overwrite} << true;
    }

    void paste()
    {
        QFETCH(int, row);
        QFETCH(bool, copied);
        QFETCH(int, bufferSize);
        QFETCH(Cells, target);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, questions);
        QFETCH(bool, pasted);

        const ProgramState state = test::English_State();
        test::ScriptedMessages messages;
        messages.answers = answers;
        Text_Table table = Fresh_KNX_Table();
        // Only the listed cells are set on the fresh table, and the rest stay as Fresh_KNX_Table
        // leaves them.
        for (auto it = target.cbegin(); it != target.cend(); ++it)
            table.Set_Cell(row, it.key(), it.value());
        QStringList buffer;
        for (int k = 0; k < bufferSize; ++k)
            buffer.append(QStringLiteral("p%1").arg(k));
        Text_Table expected = table;
        // On a paste buffer cell k goes to column k+1, so column 0 is never written.
        if (pasted) {
            for (int k = 0; k < 16; ++k)
                expected.Set_Cell(row, k + 1, buffer[k]);
        }

        Paste_Row(table, row, copied, buffer, KNX_Check_Columns, state, messages);
        QCOMPARE(messages.errors, errors);
        QCOMPARE(messages.questions, questions);
        QCOMPARE(table, expected);
        QCOMPARE(table.Cell(row, 0), QString::number(row));
    }

    // Copies the marked row 1, with its Enable emptied, onto row 512.
    void copyThenPasteMovesEveryCell()
    {
        const ProgramState state = test::English_State();
        test::ScriptedMessages messages;
        messages.answers = {true};
        Text_Table table = Marked_Table();
        // The emptied Enable cell shows that empty cells are carried over too.
        table.Set_Cell(1, Col_Enable, QString());
        QStringList copied;
        Copy_Row(table, 1, copied);
        // Row 512 is filled with markers, so the paste asks once and the scripted yes lets it
        // through.
        Paste_Row(table, 512, true, copied, KNX_Check_Columns, state, messages);
        QCOMPARE(messages.questions.size(), 1);
        QCOMPARE(Row_Of(table, 512), Row_Of(table, 1));
        QVERIFY(table.Cell(512, Col_Enable).isEmpty());
        // Column 0 still reads 512, not the copied row's number.
        QCOMPARE(table.Cell(512, 0), QStringLiteral("512"));
    }
};

QTEST_APPLESS_MAIN(TestRowOperations)
#include "tst_row_operations.moc"
