/*
 * Tests the reader and writer of the KNX access XML file against the 513-row, 17-column text table
 * that Fresh_KNX_Table builds. Tables are filled with Set_Row, written with Write_KNX_Access_File
 * and read back with Read_KNX_Access_File. Other tests put raw bytes into a file in a temporary
 * directory and read that file. Each read returns a KNX_Read_Result holding the rows counted,
 * whether the file existed and an error text naming the path; when a required attribute is missing
 * it also holds the failing row and the attribute name. Row_Element and Document_With build input
 * by hand, and Is_Fresh_From proves that rows after the read ones were never touched.
 */
#include "common/test_support.h"
#include "knx_access/knx_access_file.h"
#include "xml/xml_document.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace lw;

namespace {

// A full command row with every text non-empty, so a cell lost on its way through the file shows
// as an empty cell; its non-empty source address makes the writer write the row.
const KNX_Command_Row Sample_Row = {
    "Y", "1.1.1", "1/1/1", "Write", "Low", "None", "N", "N", "Y", "N", "Y", "250", "10", "No", "2", "hall light",
};

// A row element carrying the sample row's attributes, without the one named skip.
QByteArray Row_Element(const char* skip = nullptr, const QByteArray& extra = {})
{
    QByteArray out = "<row";
    // Column c pairs KNX_Attributes[c - 1] with the field that KNX_Fields[c - 1] points to, so
    // attributes come out in attribute-table order; extra lands after the last one, just before
    // "/>".
    for (int c = 1; c <= KNX_Field_Count; ++c) {
        if (skip && qstrcmp(skip, KNX_Attributes[c - 1]) == 0)
            continue;
        out += ' ' + QByteArray(KNX_Attributes[c - 1]) + "=\"" + (Sample_Row.*KNX_Fields[c - 1]).toUtf8() + '"';
    }
    return out + extra + "/>";
}

QByteArray Document_With(const QByteArray& rows)
{
    // Wraps rows in the frame the writer produces, an empty KNX_in_Read and then KNX_in_Write,
    // with nothing before the root, since the structure cases show that a leading declaration or
    // comment makes the read fail.
    return "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>" + rows + "</KNX_in_Write></BACnet_to_KNX>";
}

// A fresh row holds its own number in Col_Number, "Y" in Col_Enable and nothing in the columns
// from 2 to the last; e.g. row 40 reads "40", "Y", then only empty cells.
bool Is_Fresh_Row(const Text_Table& table, int r)
{
    if (table.Cell(r, Col_Number) != QString::number(r) || table.Cell(r, Col_Enable) != QLatin1String("Y"))
        return false;
    for (int c = 2; c < KNX_Table_Column_Count; ++c) {
        if (!table.Cell(r, c).isEmpty())
            return false;
    }
    return true;
}

// True when every row from first to the table's end is fresh; used to prove that a read stopped
// and left the later rows alone.
bool Is_Fresh_From(const Text_Table& table, int first)
{
    for (int r = first; r < KNX_Table_Row_Count; ++r) {
        if (!Is_Fresh_Row(table, r))
            return false;
    }
    return true;
}

} // namespace

// All tests share one temporary directory for the whole object and use one file path inside it;
// init deletes that file before each test so no test sees another's output.
class TestKnxAccessFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    // Puts exact bytes on disk at m_path and reads them into table, so the reader can be fed input
    // the writer would never produce.
    KNX_Read_Result Read_Bytes_Into(const QByteArray& bytes, Text_Table& table)
    {
        test::Write_Bytes(m_path, bytes);
        return Read_KNX_Access_File(m_path, table);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("KNX_SetAccess.xml"));
        // QFile::remove deletes only files, which is why directoryIsAnError removes its own
        // directory; a leftover directory would make every later write fail.
        QFile::remove(m_path);
    }

    void freshTable()
    {
        const Text_Table table = Fresh_KNX_Table();
        // Row 0 stays empty and rows 1 to 512 are the command rows; the 17 columns are the row
        // number plus the command fields.
        QCOMPARE(table.Row_Count(), 513);
        QCOMPARE(table.Column_Count(), 17);
        QVERIFY(Is_Fresh_From(table, 1));
        for (int c = 0; c < 17; ++c)
            QVERIFY(table.Cell(0, c).isEmpty());
    }

    void rowConversion()
    {
        Text_Table table = Fresh_KNX_Table();
        // Set_Row also writes the row number into Col_Number, and Row_Of reads the fields back as
        // a KNX_Command_Row.
        Set_Row(table, 7, Sample_Row);
        QCOMPARE(table.Cell(7, Col_Number), QStringLiteral("7"));
        QCOMPARE(table.Cell(7, Col_Source_Address), QStringLiteral("1.1.1"));
        QCOMPARE(table.Cell(7, Col_Mnemonic), QStringLiteral("hall light"));
        QCOMPARE(table.Cell(7, Col_Poll_Time), QStringLiteral("250"));
        QCOMPARE(Row_Of(table, 7), Sample_Row);
    }

    void emptyTableWritesTheFrame()
    {
        // A fresh table has an empty source in row 1, so no row is written; the exact bytes fix
        // the frame: no declaration, self-closing empty elements, no newlines, and the version
        // comment after the root.
        QVERIFY(Write_KNX_Access_File(Fresh_KNX_Table(), m_path).isEmpty());
        QCOMPARE(test::Read_Bytes(m_path),
                 QByteArray("<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.002-->"));
        xml::Document doc;
        QVERIFY(doc.Load(m_path).isEmpty());
        const std::vector<xml::Node> top = doc.Top_Level();
        // Two top-level nodes: the root, then the version comment after it.
        QCOMPARE(top.size(), size_t(2));
        QCOMPARE(top[0].Name(), QStringLiteral("BACnet_to_KNX"));
        QVERIFY(top[1].Is_Comment());
        QCOMPARE(top[1].Value(), QStringLiteral("SW_VERSION = 1.002"));
        QCOMPARE(top[0].Child_Count(), 2);
        QCOMPARE(top[0].Children()[0].Name(), QStringLiteral("KNX_in_Read"));
        QCOMPARE(top[0].Children()[1].Name(), QStringLiteral("KNX_in_Write"));
        QCOMPARE(top[0].Find("KNX_in_Write").Child_Count(), 0);
    }

    void attributesInOrder()
    {
        Text_Table table = Fresh_KNX_Table();
        Set_Row(table, 1, Sample_Row);
        QVERIFY(Write_KNX_Access_File(table, m_path).isEmpty());
        xml::Document doc;
        QVERIFY(doc.Load(m_path).isEmpty());
        const xml::Node row = doc.First_Node().Find("KNX_in_Write").First_Child();
        QCOMPARE(row.Name(), QStringLiteral("row"));
        QStringList names;
        row.For_Each_Attribute([&](const char* name, const char*) { names << QString::fromUtf8(name); });
        QStringList expected;
        for (const char* name : KNX_Attributes)
            expected << QString::fromLatin1(name);
        // The list comparison requires the file's attribute names to appear exactly in
        // KNX_Attributes order, with none added or missing.
        QCOMPARE(names, expected);
    }

    void writingStopsAtTheFirstEmptySource_data()
    {
        QTest::addColumn<QString>("emptySource");
        // Both a truly empty source and one made only of blanks and control characters end the
        // table on writing.
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and controls") << " \t\r\n";
    }

    void writingStopsAtTheFirstEmptySource()
    {
        QFETCH(QString, emptySource);
        Text_Table table = Fresh_KNX_Table();
        // Row 2 is disabled and row 3's source is emptied, so the file must hold rows 1 and 2
        // only: a disabled row is still written, and row 4 is lost behind the empty source.
        for (int r : {1, 2, 3, 4})
            Set_Row(table, r, Sample_Row);
        table.Set_Cell(2, Col_Enable, QStringLiteral("N"));
        table.Set_Cell(3, Col_Source_Address, emptySource);
        QVERIFY(Write_KNX_Access_File(table, m_path).isEmpty());

        Text_Table back = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_KNX_Access_File(m_path, back);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(result.rows, 2);
        QCOMPARE(Row_Of(back, 1), Sample_Row);
        QCOMPARE(back.Cell(2, Col_Enable), QStringLiteral("N"));
        // Rows 3 and 4 read back fresh, proving that neither was in the file.
        QVERIFY(Is_Fresh_From(back, 3));
    }

    void allRowsWritten()
    {
        Text_Table table = Fresh_KNX_Table();
        // Each mnemonic is its own row number, so a dropped, repeated or swapped row fails the
        // comparison of the whole table.
        for (int r = 1; r <= 512; ++r) {
            Set_Row(table, r, Sample_Row);
            table.Set_Cell(r, Col_Mnemonic, QString::number(r));
        }
        QVERIFY(Write_KNX_Access_File(table, m_path).isEmpty());
        Text_Table back = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_KNX_Access_File(m_path, back);
        QVERIFY(result.Ok());
        QCOMPARE(result.rows, 512);
        QCOMPARE(back, table);
    }

    void roundTripKeepsTexts_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Texts that must come back byte for byte: blanks are not trimmed, markup and quotes
        // survive the escaping, and an empty Enable stays empty rather than taking the default
        // that a missing attribute gets.
        QTest::newRow("leading blank before an address") << int(Col_Source_Address) << " 1.1.1";
        QTest::newRow("blanks around") << int(Col_Destination_Address) << "  1/2/3  ";
        QTest::newRow("octet-like zero padding") << int(Col_Position) << "010";
        QTest::newRow("quotes") << int(Col_Mnemonic) << "say \"hi\" 'there'";
        QTest::newRow("markup characters") << int(Col_Mnemonic) << "a & b < c > d &amp;";
        QTest::newRow("tab and line breaks") << int(Col_Mnemonic) << "a\tb\nc\r\nd";
        QTest::newRow("non-ascii") << int(Col_Mnemonic) << QString::fromUtf8("Küche – 照明 \xF0\x9F\x92\xA1");
        QTest::newRow("lower-case priority kept as written") << int(Col_APCI) << "wRiTe";
        QTest::newRow("empty check cell") << int(Col_Extended) << "";
        QTest::newRow("empty Enable") << int(Col_Enable) << "";
        QTest::newRow("only a blank") << int(Col_Mnemonic) << " ";
    }

    void roundTripKeepsTexts()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        Text_Table table = Fresh_KNX_Table();
        // Row 1 keeps a valid source so that row 2, the edited one, is written even when the edit
        // empties one of its columns; comparing the whole table also shows that row 1 and the
        // fresh rows came back unchanged.
        Set_Row(table, 1, Sample_Row);
        Set_Row(table, 2, Sample_Row);
        table.Set_Cell(2, column, text);
        QVERIFY(Write_KNX_Access_File(table, m_path).isEmpty());
        Text_Table back = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_KNX_Access_File(m_path, back);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(back.Cell(2, column), text);
        QCOMPARE(back, table);
    }

    void defaultsAndPriority_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        // These attributes have defaults when missing: Enable "Y", Priority "Normal", Format
        // "None", On_Command and On_Timer "N"; any other missing attribute stops the read.
        QTest::newRow("no Enable") << Row_Element("Enable") << int(Col_Enable) << "Y";
        QTest::newRow("no Priority") << Row_Element("Priority") << int(Col_Priority) << "Normal";
        QTest::newRow("no Format") << Row_Element("Format") << int(Col_Format) << "None";
        QTest::newRow("no On_Command") << Row_Element("On_Command") << int(Col_On_Command) << "N";
        QTest::newRow("no On_Timer") << Row_Element("On_Timer") << int(Col_On_Timer) << "N";
        const QByteArray noPriority = Row_Element("Priority");
        // Index 4 is just past "<row", so the new Priority becomes the first attribute; e.g.
        // withPriority("Low") begins <row Priority="Low" followed by the remaining attributes.
        const auto withPriority = [&](const char* p) {
            QByteArray row = noPriority;
            row.insert(4, QByteArray(" Priority=\"") + p + '"');
            return row;
        };
        // Only exactly "Urgent", "System" or "Low" are kept; any other value, whether lower-case
        // "normal", one with a trailing blank, empty or unknown, is read as "Normal".
        QTest::newRow("priority lower case") << withPriority("normal") << int(Col_Priority) << "Normal";
        QTest::newRow("priority Urgent") << withPriority("Urgent") << int(Col_Priority) << "Urgent";
        QTest::newRow("priority System") << withPriority("System") << int(Col_Priority) << "System";
        QTest::newRow("priority Low") << withPriority("Low") << int(Col_Priority) << "Low";
        QTest::newRow("priority with blank") << withPriority("Low ") << int(Col_Priority) << "Normal";
        QTest::newRow("priority empty") << withPriority("") << int(Col_Priority) << "Normal";
        QTest::newRow("priority other") << withPriority("High") << int(Col_Priority) << "Normal";
        // A repeated attribute is accepted and its first value is used; an unknown attribute is
        // skipped without shifting the known ones; an undeclared entity reference stays literal
        // while character references and &lt; are decoded.
        QTest::newRow("of two Mnemonic the first counts")
            << Row_Element(nullptr, " Mnemonic=\"second\"") << int(Col_Mnemonic) << "hall light";
        QTest::newRow("unknown attribute between") << Row_Element("Length", " Colour=\"red\" Length=\"7\"")
                                                   << int(Col_Length) << "7";
        QTest::newRow("undeclared entity kept as text")
            << Row_Element("Mnemonic", " Mnemonic=\"&secret;\"") << int(Col_Mnemonic) << "&secret;";
        QTest::newRow("character references") << Row_Element("Mnemonic", " Mnemonic=\"&#65;&#x42;&lt;\"")
                                              << int(Col_Mnemonic) << "AB<";
    }

    void defaultsAndPriority()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, column);
        QFETCH(QString, expected);
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_Bytes_Into(Document_With(row), table);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(result.rows, 1);
        QCOMPARE(table.Cell(1, column), expected);
    }

    void columnTextsChangeFromRowToRow()
    {
        // Equal texts of consecutive rows are read once; a change is never missed.
        const QList<QByteArray> names = {"a", "b", "b", "a", "", "a"};
        // The list repeats a value ("b", "b"), returns to an earlier one and passes through an
        // empty text, so a reader that kept the previous row's text would leave a wrong cell.
        QByteArray rows;
        for (const QByteArray& name : names)
            rows += Row_Element("Mnemonic", " Mnemonic=\"" + name + '"');
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_Bytes_Into(Document_With(rows), table);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(result.rows, int(names.size()));
        for (int r = 1; r <= names.size(); ++r)
            QCOMPARE(table.Cell(r, Col_Mnemonic), QString::fromUtf8(names[r - 1]));
    }

    void missingAttributeStopsReading_data()
    {
        QTest::addColumn<int>("column");
        // One case for each attribute that has no default; the five attributes with defaults never
        // fail when absent.
        for (int c = 1; c <= KNX_Field_Count; ++c) {
            if (c == Col_Enable || c == Col_Priority || c == Col_Format || c == Col_On_Command || c == Col_On_Timer)
                continue;
            QTest::newRow(KNX_Attributes[c - 1]) << c;
        }
    }

    void missingAttributeStopsReading()
    {
        QFETCH(int, column);
        const char* name = KNX_Attributes[column - 1];
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result =
            Read_Bytes_Into(Document_With(Row_Element() + Row_Element() + Row_Element(name) + Row_Element()), table);
        QVERIFY(!result.Ok());
        QVERIFY(result.found);
        QCOMPARE(result.failed_row, 3);
        QCOMPARE(result.attribute, QString::fromLatin1(name));
        QCOMPARE(result.rows, 2);
        QVERIFY(result.error.contains(m_path));
        QVERIFY(result.error.contains(QStringLiteral("row 3")));
        QVERIFY(result.error.contains(QString::fromLatin1(name)));
        // Rows and cells read before the failure stay, the rest is fresh.
        QCOMPARE(Row_Of(table, 1), Sample_Row);
        QCOMPARE(Row_Of(table, 2), Sample_Row);
        for (int c = 1; c < column; ++c)
            QCOMPARE(table.Cell(3, c), Sample_Row.*KNX_Fields[c - 1]);
        for (int c = column; c <= KNX_Field_Count; ++c)
            QCOMPARE(table.Cell(3, c), c == Col_Enable ? QStringLiteral("Y") : QString());
        QVERIFY(Is_Fresh_From(table, 4));
    }

    void structure_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rows");

        // Neither the root name nor a KNX_in_Read element is required, and rows are taken only
        // from KNX_in_Write, so a row inside KNX_in_Read that lacks APCI causes no error.
        QTest::newRow("other root name") << QByteArray("<Other><KNX_in_Write>" + Row_Element() + "</KNX_in_Write></Other>")
                                         << true << 1;
        QTest::newRow("no KNX_in_Read") << QByteArray("<A><KNX_in_Write>" + Row_Element() + "</KNX_in_Write></A>") << true
                                        << 1;
        QTest::newRow("rows in KNX_in_Read ignored")
            << QByteArray("<A><KNX_in_Read>" + Row_Element("APCI") + "</KNX_in_Read><KNX_in_Write/></A>") << true << 0;
        // Whitespace between elements and after the trailing comment is ignored.
        QTest::newRow("indented file")
            << QByteArray("<A>\n  <KNX_in_Read/>\n  <KNX_in_Write>\n    " + Row_Element() + "\n    " + Row_Element()
                          + "\n  </KNX_in_Write>\n</A>\n<!--SW_VERSION = 1.002-->\n")
            << true << 2;
        QTest::newRow("blank KNX_in_Write") << QByteArray("<A><KNX_in_Write>  \n </KNX_in_Write></A>") << true << 0;
        // Any child element of KNX_in_Write counts as a row whatever its name; a comment child is
        // taken as a row too and fails for its missing attributes after the one row before it.
        QTest::newRow("element of another name is a row")
            << QByteArray("<A><KNX_in_Write>" + Row_Element().replace("<row", "<cmd") + "</KNX_in_Write></A>") << true
            << 1;
        QTest::newRow("comment among rows lacks the attributes")
            << QByteArray("<A><KNX_in_Write>" + Row_Element() + "<!-- x -->" + Row_Element() + "</KNX_in_Write></A>")
            << false << 1;
        // The root must be the file's first node: a leading declaration or comment fails with no
        // rows, and a malformed file fails before any row is copied.
        QTest::newRow("no KNX_in_Write") << QByteArray("<A><KNX_in_Read/></A>") << false << 0;
        QTest::newRow("declaration first")
            << QByteArray("<?xml version=\"1.0\"?>" + Document_With(Row_Element())) << false << 0;
        QTest::newRow("comment first") << QByteArray("<!--c-->" + Document_With(Row_Element())) << false << 0;
        QTest::newRow("not well-formed") << QByteArray("<A><KNX_in_Write>" + Row_Element() + "</A>") << false << 0;
        QTest::newRow("empty file") << QByteArray() << false << 0;
        QTest::newRow("text only") << QByteArray("hello") << false << 0;
    }

    void structure()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, rows);
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_Bytes_Into(bytes, table);
        QCOMPARE(result.Ok(), ok);
        QCOMPARE(result.rows, rows);
        // Every failure names the file path in its text.
        if (!ok)
            QVERIFY2(result.error.contains(m_path), qPrintable(result.error));
        for (int r = 1; r <= rows; ++r)
            QCOMPARE(Row_Of(table, r), Sample_Row);
        // Rows after the counted ones stay fresh, so none of these failures leaves a partly copied
        // row behind.
        QVERIFY(Is_Fresh_From(table, rows + 1));
    }

    void missingFileLeavesTheTable()
    {
        Text_Table table = Fresh_KNX_Table();
        // Row 5 is filled first so that any reset of the table on a missing file would show in the
        // comparison.
        Set_Row(table, 5, Sample_Row);
        const Text_Table before = table;
        const KNX_Read_Result result = Read_KNX_Access_File(m_path, table);
        // A missing file is not an error: Ok is true, found is false and the table is untouched.
        QVERIFY(result.Ok());
        QVERIFY(!result.found);
        QCOMPARE(table, before);
    }

    void directoryIsAnError()
    {
        // mkpath turns m_path into a directory, which neither the reader nor the writer can use as
        // the file.
        QVERIFY(QDir().mkpath(m_path));
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_KNX_Access_File(m_path, table);
        QVERIFY(!result.Ok());
        QVERIFY(result.error.contains(m_path));
        QVERIFY(Is_Fresh_From(table, 1));
        QVERIFY(!Write_KNX_Access_File(table, m_path).isEmpty());
        QDir(m_path).removeRecursively();
    }

    void writeFailureKeepsTheOldFile()
    {
        test::Write_Bytes(m_path, "old");
        Text_Table table = Fresh_KNX_Table();
        // This path lies in a subdirectory that does not exist, so the write fails with an error
        // text, and the file already at m_path must still hold "old".
        const QString bad = m_dir.filePath(QStringLiteral("missing/KNX_SetAccess.xml"));
        QVERIFY(!Write_KNX_Access_File(table, bad).isEmpty());
        QCOMPARE(test::Read_Bytes(m_path), QByteArray("old"));
    }

    void rowsPastTheTableAreDropped()
    {
        // 600 rows, each with an unknown Extra attribute and its own number as mnemonic; the
        // following row lacks APCI, so Ok can only be true if the reader stops after 512 rows.
        QByteArray rows;
        for (int i = 0; i < 600; ++i)
            rows += Row_Element(nullptr, " Extra=\"" + QByteArray::number(i + 1) + '"').replace("hall light", QByteArray::number(i + 1));
        rows += Row_Element("APCI");   // row 601, never read
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_Bytes_Into(Document_With(rows), table);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(result.rows, 512);
        // Row 512 holds the 512th row of the file, and the table did not grow past 513 rows.
        QCOMPARE(table.Cell(512, Col_Mnemonic), QStringLiteral("512"));
        QCOMPARE(table.Row_Count(), 513);
    }

    // Hostile files: each gives an error or values, never a crash or a hang.

    void randomBytes()
    {
        // A fixed seed makes the 50 random files the same on every run; odd iterations start with
        // 0 to 119 bytes of a valid document, so the parser gets into the markup before it meets
        // the noise.
        QRandomGenerator rng(4315);
        for (int i = 0; i < 50; ++i) {
            QByteArray bytes(int(rng.bounded(1, 4096)), Qt::Uninitialized);
            for (char& b : bytes)
                b = char(rng.bounded(256));
            if (i % 2)
                bytes.prepend(Document_With(Row_Element()).left(int(rng.bounded(120))));
            Text_Table table = Fresh_KNX_Table();
            const KNX_Read_Result result = Read_Bytes_Into(bytes, table);
            // Whatever the input, at most 512 rows are counted and a failure always carries a
            // message.
            QVERIFY(result.rows <= 512);
            QVERIFY(result.Ok() || !result.error.isEmpty());
        }
    }

    // As many rows as the reader's limit of 8 MB takes (about 12 000).
    void rowsUpToTheLimit()
    {
        const QByteArray row = Row_Element("Mnemonic", " Mnemonic=\"" + QByteArray(400, 'm') + '"');
        QByteArray bytes = "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>";
        const QByteArray tail = "</KNX_in_Write></BACnet_to_KNX>";
        bytes.reserve(KNX_Access_File_Limit);
        // Rows are added while the file plus the closing tail stays within KNX_Access_File_Limit;
        // the check after the loop confirms the file ends less than one row below the limit.
        while (bytes.size() + row.size() + tail.size() <= KNX_Access_File_Limit)
            bytes += row;
        bytes += tail;
        QVERIFY(bytes.size() > KNX_Access_File_Limit - row.size() - tail.size());
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_Bytes_Into(bytes, table);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        // Only 512 rows reach the table and the rest are dropped; the 400-character mnemonic
        // arrives whole.
        QCOMPARE(result.rows, 512);
        QCOMPARE(table.Cell(512, Col_Mnemonic).size(), 400);
    }

    void oversizedFileIsRefused()
    {
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // qint64(80) << 20 is 80 MiB, far above KNX_Access_File_Limit; the read must fail, name
        // the path and leave the table fresh.
        QVERIFY(f.resize(qint64(80) << 20));   // sparse, nothing to read
        f.close();
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_KNX_Access_File(m_path, table);
        QVERIFY(!result.Ok());
        QVERIFY(result.error.contains(m_path));
        QVERIFY(Is_Fresh_From(table, 1));
    }

    void megabyteAttribute()
    {
        // 1 << 20 is 1 048 576 bytes, under the file limit, and the cell must receive the whole
        // text.
        const QByteArray big(1 << 20, 'x');
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result result = Read_Bytes_Into(Document_With(Row_Element("Mnemonic", " Mnemonic=\"" + big + '"')), table);
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(table.Cell(1, Col_Mnemonic).size(), big.size());
    }

    void entitiesAreNeitherExpandedNorFetched()
    {
        const QString secretPath = m_dir.filePath(QStringLiteral("secret.txt"));
        test::Write_Bytes(secretPath, "TOPSECRET");
        // l0 is "lol", and each of l1 to l11 repeats the previous entity 10 times, so expanding
        // l11 would give 3 × 10^11 characters.
        QByteArray laughs = "<!ENTITY l0 \"lol\">";
        for (int i = 1; i < 12; ++i)
            laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + QByteArray("&l").append(QByteArray::number(i - 1)).append(';').repeated(10) + "\">";
        const QByteArray doctype = "<!DOCTYPE BACnet_to_KNX [<!ENTITY secret SYSTEM \"file://"
            + QUrl::toPercentEncoding(secretPath, "/") + "\">" + laughs + "]>";
        const QByteArray body = Document_With(Row_Element("Mnemonic", " Mnemonic=\"&secret;&l11;\""));

        // The type declaration is the document's first node: the file is refused.
        Text_Table table = Fresh_KNX_Table();
        KNX_Read_Result result = Read_Bytes_Into(doctype + body, table);
        QVERIFY(!result.Ok());
        // The error text must not contain the file's content, showing that the external entity was
        // not read into the message.
        QVERIFY(!result.error.contains(QStringLiteral("TOPSECRET")));
        QVERIFY(Is_Fresh_From(table, 1));

        // Without the declaration the references stay as written.
        result = Read_Bytes_Into(body, table);
        // The same table is reused: it is still fresh after the refused read, and now row 1 gets
        // the references as literal text.
        QVERIFY2(result.Ok(), qPrintable(result.error));
        QCOMPARE(table.Cell(1, Col_Mnemonic), QStringLiteral("&secret;&l11;"));
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(TestKnxAccessFile)
#include "tst_knx_access_file.moc"
