// Reading the KNX engineering tool's group-address exports and turning their
// addresses into command rows: formats, encodings, faults of the file, sizes
// of datapoint types, duplicates, positions and the data check.
#include "knx_access/ga_export_reader.h"
#include "knx_access/ga_import.h"
#include "knx_access/knx_access_file.h"
#include "lang/language_table.h"

#include <QStringEncoder>
#include <QTest>

using namespace lw;

namespace {

// The entries as "line|name|address|dpt", one per entry.
QStringList Summary(const GA_Export& exported)
{
    // line is the file's line number of the entry, so a range row that is left out shows up as a
    // gap in the numbers.
    QStringList lines;
    for (const GA_Entry& e : exported.entries)
        lines.append(QStringLiteral("%1|%2|%3|%4").arg(e.line).arg(e.name, e.address, e.dpt));
    return lines;
}

QByteArray Utf16_With_Mark(const QString& text)
{
    // Little-endian UTF-16 with a byte-order mark in front, so the reader must detect the encoding
    // from the mark.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(text);
}

// Header of the one-name CSV form: seven quoted columns separated by ';', without a trailing line
// end.
const char One_Name_Header[] = "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"";

// A table whose first rows hold the given destinations, each two bytes from position 2 * (row - 1).
Text_Table Table_With(const QStringList& destinations)
{
    // Every row is given a two-byte size, so row i + 1 sits at byte 2 * i: two destinations fill
    // bytes 0 to 3.
    Text_Table table = Fresh_KNX_Table();
    GA_Item item;
    item.size = DPT_Size{false, 2, 0};
    for (int i = 0; i < destinations.size(); ++i) {
        item.entry.address = destinations[i];
        item.position = 2 * i;
        Set_Row(table, i + 1, GA_Row(item, QStringLiteral("1.1.1")));
    }
    return table;
}

// The default type DPST-9-1 sizes to two bytes (see sizes_of_datapoint_types); the name carries
// the line so that entries stay distinct.
GA_Entry Entry(int line, const QString& address, const QString& dpt = QStringLiteral("DPST-9-1"))
{
    GA_Entry e;
    e.line = line;
    e.name = QStringLiteral("name %1").arg(line);
    e.address = address;
    e.dpt = dpt;
    return e;
}

// Built-in English texts, used only to turn an export error into readable text when a check fails.
ProgramState English()
{
    ProgramState state;
    Set_Default_Texts(state);
    return state;
}

} // namespace

class Tst_GA_Import : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_the_three_formats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("entries");

        const QByteArray oneName = QByteArray(One_Name_Header)
            + "\r\n\"Lights\";\"1/-/-\";\"\";\"\";\"\";\"\";\"Auto\""
              "\r\n\"Kitchen; main\";\"1/1/1\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\""
              "\r\n\"Temp\";\"1/1/2\";\"\";\"\";\"\";\"9.001\";\"Auto\"\r\n";
        const QStringList oneNameEntries = {"3|Kitchen; main|1/1/1|DPST-1-1", "4|Temp|1/1/2|9.001"};
        QTest::newRow("1/1, ';', quoted, CR LF") << oneName << int(GA_Export_Format::Csv_One_Name) << oneNameEntries;
        QTest::newRow("1/1, UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + oneName
                                              << int(GA_Export_Format::Csv_One_Name) << oneNameEntries;
        QTest::newRow("1/1, UTF-16 with mark")
            << Utf16_With_Mark(QString::fromUtf8(oneName)) << int(GA_Export_Format::Csv_One_Name) << oneNameEntries;
        // The header matches whatever the letter case, the extra Comment column is ignored, the
        // address keeps its blanks ("  0/7 ") and an empty type stays empty.
        QTest::newRow("1/1, ',', unquoted, comment column, LF, letter case")
            << QByteArray("group NAME,address,Central,Unfiltered,Description,DatapointType,Security,Comment\n"
                          "Hall,0/0/1,,,,DPT-5,Auto,x\nStairs,  0/7 ,,,,,Auto,\n")
            << int(GA_Export_Format::Csv_One_Name) << QStringList{"2|Hall|0/0/1|DPT-5", "3|Stairs|  0/7 |"};
        // The expected name shows byte 0xFC read as Windows-1252 ü; a lone CR ends each line.
        QTest::newRow("1/1, Windows-1252, CR line ends")
            << QByteArray("Group name;Address;DatapointType\rK\xfc" "che;3/3/3;DPST-5-1\r")
            << int(GA_Export_Format::Csv_One_Name) << QStringList{QString::fromUtf8("2|Küche|3/3/3|DPST-5-1")};
        QTest::newRow("3/1, tab, ranges left out")
            << QByteArray("\"Main\"\t\"Middle\"\t\"Sub\"\t\"Address\"\t\"Central\"\t\"Unfiltered\"\t\"Description\"\t"
                          "\"DatapointType\"\t\"Security\"\r\n"
                          "\"Lights\"\t\"\"\t\"\"\t\"1/-/-\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"Auto\"\r\n"
                          "\"\"\t\"Floor\"\t\"\"\t\"1/2/-\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"Auto\"\r\n"
                          "\"\"\t\"\"\t\"Lamp\"\t\"1/2/3\"\t\"\"\t\"\"\t\"\"\t\"DPST-1-1\"\t\"Auto\"\r\n")
            << int(GA_Export_Format::Csv_Three_Names) << QStringList{"4|Lamp|1/2/3|DPST-1-1"};
        // Each entry keeps the line of its GroupAddress element (5 for the nested one, 8 for
        // Free); the plain number 2305 is kept as written and &amp; decodes to &.
        QTest::newRow("XML with namespace, nested ranges")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\r\n"
                          "  <GroupRange Name=\"Lights\" RangeStart=\"2048\" RangeEnd=\"4095\">\r\n"
                          "    <GroupRange Name=\"Floor\" RangeStart=\"2048\" RangeEnd=\"2303\">\r\n"
                          "      <GroupAddress Name=\"Lamp &amp; fan\" Address=\"1/0/1\" DPTs=\"DPST-1-1\" />\r\n"
                          "    </GroupRange>\r\n  </GroupRange>\r\n"
                          "  <GroupAddress Name=\"Free\" Address=\"2305\" />\r\n"
                          "</GroupAddress-Export>\r\n")
            << int(GA_Export_Format::Xml) << QStringList{"5|Lamp & fan|1/0/1|DPST-1-1", "8|Free|2305|"};
        // The declared ISO-8859-1 is not what decodes the bytes; the expected ü shows that the
        // text is decoded before the XML is parsed.
        QTest::newRow("XML without namespace, declared ISO-8859-1 but read as decoded")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<GroupAddress-Export>"
                          "<GroupAddress Name=\"K\xfc" "che\" Address=\"1/1/1\" DPTs=\"DPT-9\"/></GroupAddress-Export>")
            << int(GA_Export_Format::Xml) << QStringList{QString::fromUtf8("2|Küche|1/1/1|DPT-9")};
    }
    void reads_the_three_formats()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(QStringList, entries);
        const GA_Export exported = Read_GA_Export(bytes);
        // The message is built only to be shown when the read unexpectedly fails.
        QVERIFY2(!exported.error.Failed(), qPrintable(Exchange_Message(exported.error, English())));
        QCOMPARE(int(exported.format), format);
        QCOMPARE(Summary(exported), entries);
    }

    void stops_at_faults_of_the_file_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("langIndex");
        QTest::addColumn<int>("line");
        QTest::newRow("quote left open")
            << QByteArray(One_Name_Header) + "\r\n\"a\";\"1/1/1\"\r\n\"b;1/1/2\r\n" << int(Lang_Exchange_Open_Quote) << 3;
        static const char nulTail[] = "\nA;1/1/1\nB;1/1/2\0x\n";
        QTest::newRow("NUL character") << QByteArray(One_Name_Header) + QByteArray(nulTail, sizeof(nulTail) - 1)
                                       << int(Lang_Exchange_Nul) << 3;
        QTest::newRow("no known header") << QByteArray("Name;Value\nx;1\n") << int(Lang_Exchange_No_Format) << 1;
        QTest::newRow("empty file") << QByteArray() << int(Lang_Exchange_No_Format) << 1;
        QTest::newRow("other XML") << QByteArray("<a/>") << int(Lang_Exchange_No_Format) << 1;
        QTest::newRow("broken XML") << QByteArray("<GroupAddress-Export>\n<GroupAddress Name=\"x\"\n")
                                    << int(Lang_Exchange_Bad_Xml) << 2;
    }
    void stops_at_faults_of_the_file()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, langIndex);
        QFETCH(int, line);
        const GA_Export exported = Read_GA_Export(bytes);
        QCOMPARE(exported.error.langIndex, langIndex);
        QCOMPARE(exported.error.line, line);
        // A fault leaves no entries at all, not even those read before it.
        QVERIFY(exported.entries.isEmpty());
    }

    void sizes_of_datapoint_types_data()
    {
        QTest::addColumn<QString>("dpts");
        QTest::addColumn<QString>("bitMode");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("note");
        // Types under a byte give Bit_Mode "0" with the length in bits; the byte types below give
        // "No" with the length in bytes.
        QTest::newRow("1 bit") << "DPST-1-1" << "0" << 1 << 0;
        QTest::newRow("2 bits") << "DPT-23" << "0" << 2 << 0;
        QTest::newRow("4 bits") << "3.007" << "0" << 4 << 0;
        QTest::newRow("1 byte") << "DPST-5-1" << "No" << 1 << 0;
        QTest::newRow("2 bytes") << "DPST-234-1" << "No" << 2 << 0;
        QTest::newRow("3 bytes") << "10.001" << "No" << 3 << 0;
        QTest::newRow("4 bytes") << "DPT-14" << "No" << 4 << 0;
        QTest::newRow("8 bytes") << "DPST-29-10" << "No" << 8 << 0;
        QTest::newRow("14 bytes") << "DPST-16-0" << "No" << 14 << 0;
        // A string of variable length is given the 14 bytes of a fixed string plus a note.
        QTest::newRow("variable string") << "DPST-28-1" << "No" << 14 << int(Lang_GA_Variable);
        // A blank, unknown or malformed type falls back to one byte with the no-type note.
        QTest::newRow("none") << " " << "No" << 1 << int(Lang_GA_No_DPT);
        QTest::newRow("unknown type") << "DPST-999-1" << "No" << 1 << int(Lang_GA_No_DPT);
        QTest::newRow("not a type") << "DPSTX-9" << "No" << 1 << int(Lang_GA_No_DPT);
        // A list separated by commas, with or without blanks, is sized once when all its types
        // agree.
        QTest::newRow("several of one size") << "DPST-9-1, DPST-9-4" << "No" << 2 << 0;
        // When they disagree the first type's size wins: 2 bytes from DPST-9-1, not the single bit
        // of DPST-1-1, with a note.
        QTest::newRow("several that disagree") << "DPST-9-1,DPST-1-1" << "No" << 2 << int(Lang_GA_Disagree);
    }
    void sizes_of_datapoint_types()
    {
        QFETCH(QString, dpts);
        QFETCH(QString, bitMode);
        QFETCH(int, length);
        QFETCH(int, note);
        const DPT_Size size = Size_Of_DPT(dpts);
        QCOMPARE(size.Bit_Mode(), bitMode);
        QCOMPARE(size.length, length);
        QCOMPARE(size.noteLang, note);
    }

    void addresses_compare_by_kind_and_packed_value_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("blank before") << " 1/1/1" << "1/1/1" << true;
        // Both pack to 2305: three levels give 1 * 2048 + 1 * 256 + 1, two levels give 1 * 2048 +
        // 257, the same value as the plain number in the next row.
        QTest::newRow("two levels") << "1/257" << "1/1/1" << true;
        QTest::newRow("plain number") << "2305" << "1/1/1" << true;
        // 1.1.1 and 2/1/1 both pack to 4353, yet an individual address never equals a group
        // address.
        QTest::newRow("individual is not group") << "1.1.1" << "2/1/1" << false;
        QTest::newRow("other sub") << "1/1/2" << "1/1/1" << false;
    }
    void addresses_compare_by_kind_and_packed_value()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Every address in the data must parse, so that the comparison is of values and not of
        // failures.
        QVERIFY(Address_Key(a) && Address_Key(b));
        QCOMPARE(*Address_Key(a) == *Address_Key(b), same);
    }

    void classifies_and_lays_out()
    {
        // The table holds 1/1/1 in bytes 0-1 and 2/2/2 in bytes 2-3.
        const Text_Table table = Table_With({"1/1/1", "2/2/2"});
        const QList<GA_Entry> entries = {
            Entry(2, "1/257"),                   // in the table (row 1)
            Entry(3, "3/3/3", "DPST-1-1"),       // new, one bit
            Entry(4, "3/3/4"),                   // new, two bytes
            Entry(5, " 3/3/3"),                  // met on line 3
            Entry(6, "1.1.1"),                   // individual
            Entry(7, "32/0/1"),                  // out of range
            Entry(8, ""),                        // none
            Entry(9, "3/3/5", ""),               // new, no type
        };
        GA_Plan plan = Plan_GA_Import(table, entries);
        // Rows 1 and 2 and bytes 0 to 3 are taken, so new rows start at row 3 and new bytes at
        // byte 4.
        QCOMPARE(plan.firstRow, 3);
        QCOMPARE(plan.startPosition, 4);
        QList<int> positions;
        QList<int> reasons;
        for (const GA_Item& item : plan.items) {
            positions.append(item.position);
            reasons.append(item.reasonLang);
        }
        // The one bit takes byte 4, the two-byte entry bytes 5 and 6, and the entry without a type
        // its default single byte 7; skipped entries have position -1.
        QCOMPARE(positions, (QList<int>{-1, 4, 5, -1, -1, -1, -1, 7}));
        QCOMPARE(reasons, (QList<int>{Lang_GA_In_Table, 0, 0, Lang_GA_In_File, Lang_GA_Not_Group, Lang_GA_Invalid,
                                      Lang_GA_No_Address, 0}));
        QCOMPARE(plan.items[0].other, 1);
        QCOMPARE(plan.items[3].other, 3);
        // 3 imported plus 5 skipped account for all 8 entries.
        QCOMPARE(plan.imported, 3);
        QCOMPARE(plan.skipped, 5);

        // An unticked address gives its bytes to the next; a start of the user's own counts.
        Lay_Out_GA(plan, 100, {true, true, false, true, true, true, true, true});
        // After laying out from 100 with item 2 unticked: item 1, one bit, takes byte 100, and
        // item 7 takes 101 because the unticked entry's two bytes are not reserved.
        QCOMPARE(plan.items[1].position, 100);
        QCOMPARE(plan.items[2].position, -1);
        QCOMPARE(plan.items[7].position, 101);
        QCOMPARE(plan.imported, 2);
    }

    void applies_rows_after_the_last()
    {
        // Row 1 uses bytes 0 and 1, so the import begins at row 2 and byte 2.
        Text_Table table = Table_With({"1/1/1"});
        QList<GA_Entry> entries = {Entry(2, "1/1/2", "DPST-1-1"), Entry(3, "1/1/3")};
        // A name of 10000 characters checks that the mnemonic is carried over whole.
        entries[1].name = QString(10000, QChar(u'n'));
        const GA_Plan plan = Plan_GA_Import(table, entries);
        const GA_Apply_Result result = Apply_GA_Plan(table, plan, QStringLiteral("1.1.200"), true);
        QVERIFY(result.Ok());
        const KNX_Command_Row row2 = Row_Of(table, 2);
        // The row the apply builds: given source, Write, Low, None, only On_Change set, position
        // 2, then Bit_Mode "0" with length 1 for the single bit of DPST-1-1, and the name as
        // mnemonic.
        const KNX_Command_Row expected2{"Y", "1.1.200", "1/1/2", "Write", "Low", "None", "N", "N", "N", "Y", "N", "",
                                        "2", "0", "1", "name 2"};
        QCOMPARE(row2, expected2);
        // The two-byte entry follows the one bit at byte 2, so it starts at byte 3.
        QCOMPARE(Row_Of(table, 3).Position, QStringLiteral("3"));
        QCOMPARE(Row_Of(table, 3).Mnemonic, entries[1].name);
        QCOMPARE(Row_Of(table, 3).Bit_Mode, QStringLiteral("No"));
        // Nothing is written past the imported rows.
        QVERIFY(Row_Of(table, 4).Source_Address.isEmpty());
    }

    void refuses_what_does_not_fit_or_fails_the_check_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("checkEntry");
        // From start 1437 the first two-byte entry takes bytes 1437 and 1438 and the second would
        // need 1439 and 1440, past the last byte 1438.
        QTest::newRow("past the last byte") << 1437 << 1 << "1.1.200" << int(Lang_GA_Past_End) << 0;
        // 511 rows in use leave room for one more, so two new rows pass row 512.
        QTest::newRow("past row 512") << 0 << 511 << "1.1.200" << int(Lang_GA_Too_Many_Rows) << 0;
        // The rows fit, but source 1.1.999 fails the data check with entry 218, the text of a bad
        // source address.
        QTest::newRow("bad source address") << 0 << 1 << "1.1.999" << 0 << 218;
    }
    void refuses_what_does_not_fit_or_fails_the_check()
    {
        QFETCH(int, start);
        QFETCH(int, rowsBefore);
        QFETCH(QString, source);
        QFETCH(int, fault);
        QFETCH(int, checkEntry);
        QStringList destinations;
        // The destinations are plain numbers 1, 2, 3 and so on, none equal to 5/5/5 or 5/5/6, so
        // both entries stay in the plan.
        for (int i = 0; i < rowsBefore; ++i)
            destinations.append(QString::number(i + 1));
        Text_Table table = Table_With(destinations);
        const Text_Table before = table;
        const GA_Plan plan = Plan_GA_Import(table, {Entry(2, "5/5/5"), Entry(3, "5/5/6")}, start);
        const GA_Apply_Result result = Apply_GA_Plan(table, plan, source, false);
        QVERIFY(!result.Ok());
        QCOMPARE(result.faultLang, fault);
        QCOMPARE(result.check.Lang_Index, checkEntry);
        // A refused apply leaves the table exactly as it was, with no partial rows.
        QCOMPARE(table, before);
        // Every refusal, by fault or by check, has a message to show.
        QVERIFY(!GA_Apply_Message(result, plan, English()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(Tst_GA_Import)
#include "tst_ga_import.moc"
