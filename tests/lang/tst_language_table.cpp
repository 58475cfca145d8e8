/*
 * Tests the built-in default texts and how a language is loaded over them. The table has 1200
 * entries with fixed texts at the indices the dialogs use and single-blank fillers in listed
 * ranges. Repeated loads always start from the defaults. The built-in texts come from a data file
 * in a strict format, checked by Parse_Default_Texts, which returns the strings, the extended
 * entries and a list of errors. Load_Language_Table returns a language's texts as a value, without
 * touching program state.
 */
#include "lang/language_file.h"
#include "lang/language_table.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using lw::ProgramState;

class TestLanguageTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Set_Default_Texts must replace whatever list was there, not append to it or keep it, and set
    // Lang_Count to the new size.
    void shape()
    {
        ProgramState state;
        state.Lang_Strings = QStringList{QStringLiteral("left over")};
        lw::Set_Default_Texts(state);
        QCOMPARE(state.Lang_Strings.size(), 1200);
        QCOMPARE(state.Lang_Count, 1200);
        QCOMPARE(state.Lang_Strings.first(), QStringLiteral("Begin"));
        // The last entry and entry 23 are single blanks, the filler that unused slots hold.
        QCOMPARE(state.Lang_Strings.last(), QStringLiteral(" "));
        QCOMPARE(state.Lang_Strings[23], QStringLiteral(" "));
    }

    // The texts the dialogs show, exact to the character.
    void shownText_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // Each index is pinned on its own even where texts repeat, as 19 and 52 or 25 and 26 do,
        // because texts are looked up by index. Blanks at the edges, as in 9, 44 or 94, are part
        // of the expected text.
        QTest::newRow("0") << 0 << QStringLiteral("Begin");
        QTest::newRow("1") << 1 << QStringLiteral("Step 1");
        QTest::newRow("2") << 2 << QStringLiteral("Step 2");
        QTest::newRow("3") << 3 << QStringLiteral("Step 3");
        QTest::newRow("4") << 4 << QStringLiteral("Step 4");
        QTest::newRow("5") << 5 << QStringLiteral("Step 5");
        QTest::newRow("6") << 6 << QStringLiteral("Step 6");
        QTest::newRow("7") << 7 << QStringLiteral("Step 7");
        QTest::newRow("8") << 8 << QStringLiteral("Step 8");
        QTest::newRow("9") << 9 << QStringLiteral("None Configuration Opened ");
        QTest::newRow("10") << 10 << QStringLiteral("Use Step1 to open or create new configuration");
        QTest::newRow("11") << 11 << QStringLiteral("Opened Configuration of the Converter : ");
        QTest::newRow("12") << 12 << QStringLiteral("Information");
        QTest::newRow("13") << 13 << QStringLiteral("Options");
        QTest::newRow("14") << 14 << QStringLiteral("Close Configurator");
        QTest::newRow("15") << 15 << QStringLiteral("New Configuration");
        QTest::newRow("16") << 16 << QStringLiteral("Open Configuration");
        QTest::newRow("17") << 17 << QStringLiteral("Update Device");
        QTest::newRow("18") << 18 << QStringLiteral("Error! Project not Valid");
        QTest::newRow("19") << 19 << QStringLiteral("New Version Available. Click Here for more Details");
        QTest::newRow("20") << 20 << QStringLiteral("Set Communication");
        QTest::newRow("21") << 21 << QStringLiteral("KNX Access");
        QTest::newRow("25") << 25 << QStringLiteral("Create New Configuration");
        QTest::newRow("26") << 26 << QStringLiteral("Create New Configuration");
        QTest::newRow("27") << 27 << QStringLiteral("Name of the new Configuration");
        QTest::newRow("28") << 28 << QStringLiteral("OK");
        QTest::newRow("29") << 29 << QStringLiteral("Cancel");
        QTest::newRow("30") << 30 << QStringLiteral("Error! Name project is not valid");
        QTest::newRow("31") << 31 << QStringLiteral("Error! Name project is not valid because directory already exists");
        QTest::newRow("32") << 32 << QStringLiteral("Error! Name Project is not valid");
        QTest::newRow("33") << 33 << QStringLiteral("Open Configuration");
        QTest::newRow("34") << 34 << QStringLiteral("Open an Existing Configuration");
        QTest::newRow("35") << 35 << QStringLiteral("List of Avaliable Configurations");
        QTest::newRow("36") << 36 << QStringLiteral("OK");
        QTest::newRow("37") << 37 << QStringLiteral("Cancel");
        QTest::newRow("38") << 38 << QStringLiteral("Software Options");
        QTest::newRow("39") << 39 << QStringLiteral("Software Options");
        QTest::newRow("40") << 40 << QStringLiteral("Language");
        QTest::newRow("41") << 41 << QStringLiteral("Connection Options");
        QTest::newRow("42") << 42 << QStringLiteral("Selected Language : ");
        QTest::newRow("43") << 43 << QStringLiteral("Page ");
        QTest::newRow("44") << 44 << QStringLiteral(" / ");
        QTest::newRow("45") << 45 << QStringLiteral("Previous");
        QTest::newRow("46") << 46 << QStringLiteral("Next");
        QTest::newRow("47") << 47 << QStringLiteral("Enable Internet Connection");
        QTest::newRow("48") << 48 << QStringLiteral("Check Software Update at Start of Program");
        QTest::newRow("49") << 49 << QStringLiteral("Check Available Update");
        QTest::newRow("50") << 50 << QStringLiteral("OK");
        QTest::newRow("51") << 51 << QStringLiteral("Cancel");
        QTest::newRow("52") << 52 << QStringLiteral("New Version Available. Click Here for more Details");
        QTest::newRow("53") << 53 << QStringLiteral("No Update Available");
        QTest::newRow("54") << 54 << QStringLiteral("Do you want to change the Language from ");
        QTest::newRow("55") << 55 << QStringLiteral(" to ");
        QTest::newRow("56") << 56 << QStringLiteral("?");
        QTest::newRow("57") << 57 << QStringLiteral("Update Firmware from Etherner (UDP)");
        QTest::newRow("58") << 58 << QStringLiteral("Insert the IP Address of ");
        QTest::newRow("59") << 59 << QStringLiteral("Check the Connection the device");
        QTest::newRow("60") << 60 << QStringLiteral("Ping");
        QTest::newRow("61") << 61 << QStringLiteral("Cancel");
        QTest::newRow("62") << 62 << QStringLiteral("Next");
        QTest::newRow("63") << 63 << QStringLiteral("Update Device Options");
        QTest::newRow("64") << 64 << QStringLiteral("Firmware");
        QTest::newRow("65") << 65 << QStringLiteral("Read Firmware when finish");
        QTest::newRow("66") << 66 << QStringLiteral("Configuration");
        QTest::newRow("67") << 67 << QStringLiteral("Read Configuration when finish");
        QTest::newRow("68") << 68 << QStringLiteral("Execute update firmware");
        QTest::newRow("69") << 69 << QStringLiteral("Device Found!");
        QTest::newRow("70") << 70 << QStringLiteral("Device Not Found!");
        QTest::newRow("71") << 71 << QStringLiteral("Error!!! Check the Ip Address");
        QTest::newRow("72") << 72 << QStringLiteral("Device not found in network");
        QTest::newRow("90") << 90 << QStringLiteral("Set Communication");
        QTest::newRow("91") << 91 << QStringLiteral("Set Communication Setting");
        QTest::newRow("92") << 92 << QStringLiteral("OK");
        QTest::newRow("93") << 93 << QStringLiteral("Cancel");
        QTest::newRow("94") << 94 << QStringLiteral(" KNX ");
        QTest::newRow("95") << 95 << QStringLiteral("Type");
        QTest::newRow("96") << 96 << QStringLiteral("ID Device");
        QTest::newRow("121") << 121 << QStringLiteral("Collapse");
        QTest::newRow("122") << 122 << QStringLiteral("Expand");
        QTest::newRow("123") << 123 << QStringLiteral("Error KNX!! ID Device must be a valid KNX Address (Ex. 1.1.20)");
        QTest::newRow("167") << 167 << QStringLiteral("Do you want to exit without saving changes?");
        QTest::newRow("168") << 168 << QStringLiteral("KNX Set Access");
        QTest::newRow("169") << 169 << QStringLiteral("KNX Set Access");
        QTest::newRow("170") << 170 << QStringLiteral("OK");
        QTest::newRow("171") << 171 << QStringLiteral("Cancel");
        QTest::newRow("172") << 172 << QStringLiteral("Delete Row");
        QTest::newRow("173") << 173 << QStringLiteral("Insert Row");
        QTest::newRow("176") << 176 << QStringLiteral("N");
        QTest::newRow("177") << 177 << QStringLiteral("Source Add");
        QTest::newRow("178") << 178 << QStringLiteral("Dest/Group");
        QTest::newRow("181") << 181 << QStringLiteral("Format");
        QTest::newRow("186") << 186 << QStringLiteral("TimeOut");
        QTest::newRow("187") << 187 << QStringLiteral("Position");
        QTest::newRow("188") << 188 << QStringLiteral("Bit Mode");
        QTest::newRow("189") << 189 << QStringLiteral("Length");
        QTest::newRow("190") << 190 << QStringLiteral("Mnemonic");
        QTest::newRow("191") << 191 << QStringLiteral("N");
        QTest::newRow("192") << 192 << QStringLiteral("Source Add");
        QTest::newRow("193") << 193 << QStringLiteral("Dest/Group");
        QTest::newRow("194") << 194 << QStringLiteral("APCI");
        QTest::newRow("195") << 195 << QStringLiteral("Priority");
        QTest::newRow("196") << 196 << QStringLiteral("Format");
        QTest::newRow("197") << 197 << QStringLiteral("Extended");
        QTest::newRow("199") << 199 << QStringLiteral("ReTest");
        QTest::newRow("200") << 200 << QStringLiteral("OnChange");
        QTest::newRow("201") << 201 << QStringLiteral("OnTimer");
        QTest::newRow("202") << 202 << QStringLiteral("Poll Time");
        QTest::newRow("203") << 203 << QStringLiteral("Position");
        QTest::newRow("204") << 204 << QStringLiteral("Bit Mode");
        QTest::newRow("205") << 205 << QStringLiteral("Length");
        QTest::newRow("206") << 206 << QStringLiteral("Mnemonic");
        QTest::newRow("207") << 207 << QStringLiteral("Error row ");
        QTest::newRow("218") << 218 << QStringLiteral("!! [KNX in Write] Source Address must be a valid KNX Individual Address (Ex. 15.15.255)");
        QTest::newRow("219") << 219 << QStringLiteral("!! [KNX in Write] Destination Address must be a valid KNX Individual Address (Ex. 15.15.255)");
        QTest::newRow("220") << 220 << QStringLiteral("!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write");
        QTest::newRow("221") << 221 << QStringLiteral("!! [KNX in Write] Priority must be System or Urgent or Normal or Low");
        QTest::newRow("222") << 222 << QStringLiteral("!! [KNX in Write] Poll Time must be between 1 and 100000000");
        QTest::newRow("223") << 223 << QStringLiteral("!! [KNX in Write] Position must be between 0 and ");
        QTest::newRow("224") << 224 << QStringLiteral("!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7");
        QTest::newRow("225") << 225 << QStringLiteral("!! [KNX in Write] Length must be between 1 and ");
        QTest::newRow("226") << 226 << QStringLiteral("!! [KNX in Write] Position plus Length must be minor or equal to ");
        QTest::newRow("227") << 227 << QStringLiteral("Are you sure to delete the Row number ");
        QTest::newRow("229") << 229 << QStringLiteral("!! [KNX in Write] Destination Address must be a valid KNX Group Address (Ex. 31/2047 or 31/7/255)");
        QTest::newRow("338") << 338 << QStringLiteral("Enable");
        QTest::newRow("339") << 339 << QStringLiteral("Enable");
        QTest::newRow("346") << 346 << QStringLiteral("Row Already used. Do you want to overwrite the values?");
        QTest::newRow("347") << 347 << QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it");
        QTest::newRow("348") << 348 << QStringLiteral("Error!!! Copy a valid row before Paste it");
        QTest::newRow("350") << 350 << QStringLiteral("!! [KNX in Write] Format is not correct");
        QTest::newRow("719") << 719 << QStringLiteral("OnCMD");
        QTest::newRow("877") << 877 << QStringLiteral("Copy Row");
        QTest::newRow("878") << 878 << QStringLiteral("Paste Row");
        QTest::newRow("890") << 890 << QStringLiteral("IP ADDRESS");
        QTest::newRow("891") << 891 << QStringLiteral("SUBNET Mask");
        QTest::newRow("892") << 892 << QStringLiteral("GATEWAY");
        QTest::newRow("955") << 955 << QStringLiteral(" SNMP ");
        QTest::newRow("956") << 956 << QStringLiteral("SNMP Name of Station");
        QTest::newRow("957") << 957 << QStringLiteral("Error SNMP!! IP Address 1 must be between 0 and 255");
        QTest::newRow("958") << 958 << QStringLiteral("Error SNMP!! IP Address 2 must be between 0 and 255");
        QTest::newRow("959") << 959 << QStringLiteral("Error SNMP!! IP Address 3 must be between 0 and 255");
        QTest::newRow("960") << 960 << QStringLiteral("Error SNMP!! IP Address 4 must be between 0 and 255");
        QTest::newRow("961") << 961 << QStringLiteral("Error SNMP!! SUBNET Mask 1 must be between 0 and 255");
        QTest::newRow("962") << 962 << QStringLiteral("Error SNMP!! SUBNET Mask 2 must be between 0 and 255");
        QTest::newRow("963") << 963 << QStringLiteral("Error SNMP!! SUBNET Mask 3 must be between 0 and 255");
        QTest::newRow("964") << 964 << QStringLiteral("Error SNMP!! SUBNET Mask 4 must be between 0 and 255");
        QTest::newRow("965") << 965 << QStringLiteral("Error SNMP!! GATEWAY IP 1 must be between 0 and 255");
        QTest::newRow("966") << 966 << QStringLiteral("Error SNMP!! GATEWAY IP 2 must be between 0 and 255");
        QTest::newRow("967") << 967 << QStringLiteral("Error SNMP!! GATEWAY IP 3 must be between 0 and 255");
        QTest::newRow("968") << 968 << QStringLiteral("Error SNMP!! GATEWAY IP 4 must be between 0 and 255");
    }

    void shownText()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QCOMPARE(lw::Default_Texts().at(index), text);
    }

    // Inclusive ranges in which every entry is exactly one blank.
    void filler_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("23-24") << 23 << 24;
        QTest::newRow("739-742") << 739 << 742;
        QTest::newRow("971-999") << 971 << 999;
        QTest::newRow("1059-1099") << 1059 << 1099;
        QTest::newRow("1164-1199") << 1164 << 1199;
    }

    // Besides the blanks inside the range, the entries just outside it must hold visible text, so
    // each range's bounds are exact. The guards skip a neighbour below 0 or above 1199, which is
    // why 1164-1199 checks only the entry before it.
    void filler()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        for (int i = first; i <= last; ++i)
            QCOMPARE(lw::Default_Texts().at(i), QStringLiteral(" "));
        if (first > 0)
            QVERIFY(lw::Default_Texts().at(first - 1).trimmed().size() > 0);
        if (last < 1199)
            QVERIFY(lw::Default_Texts().at(last + 1).trimmed().size() > 0);
    }

    // Every other entry, shown or not, carries a real text.
    void noEmptyEntries()
    {
        // The same ranges as filler_data, so both lists must change together.
        const QSet<int> fillers = [] {
            QSet<int> s{23, 24};
            for (const auto& [a, b] : {std::pair{739, 742}, {971, 999}, {1059, 1099}, {1164, 1199}})
                for (int i = a; i <= b; ++i)
                    s.insert(i);
            return s;
        }();
        for (int i = 0; i < 1200; ++i) {
            const QString text = lw::Default_Texts().at(i);
            if (fillers.contains(i))
                continue;
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(QString::number(i)));
            // Every real text is between 1 and 119 characters long.
            QVERIFY2(text.size() >= 1 && text.size() < 120, qPrintable(QString::number(i)));
        }
    }

    // Each load starts from the defaults: an entry replaced by one file is back
    // to its default after loading a file that does not mention it.
    void loadStartsFromDefaults()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile german(dir.filePath(QStringLiteral("German.lng")));
        QVERIFY(german.open(QIODevice::WriteOnly));
        german.write("STR 0 = Anfang\n");
        german.close();
        QFile french(dir.filePath(QStringLiteral("French.lng")));
        QVERIFY(french.open(QIODevice::WriteOnly));
        french.write("STR 1 = Etape 1\n");
        french.close();

        ProgramState state;
        state.Dir_Language = dir.path();
        state.Language_Name = QStringLiteral("German");
        // German.lng sets only entry 0.
        lw::Load_Language(state);
        QCOMPARE(state.Lang_Strings[0], QStringLiteral("Anfang"));
        const QStringList once = state.Lang_Strings;
        // Loading the same language twice gives an identical table.
        lw::Load_Language(state);
        QCOMPARE(state.Lang_Strings, once);

        state.Language_Name = QStringLiteral("French");
        // French.lng never mentions entry 0, so getting "Begin" back proves the table was reset to
        // defaults before the file was applied.
        lw::Load_Language(state);
        QCOMPARE(state.Lang_Strings[0], QStringLiteral("Begin"));
        QCOMPARE(state.Lang_Strings[1], QStringLiteral("Etape 1"));
        QCOMPARE(state.Lang_Strings.size(), 1200);
    }

    // The built-in English texts are a data file; every line of it follows its format.
    void builtInTextsFollowTheFormat()
    {
        // Any error line in the built-in data fails the test and is printed in full.
        const lw::Default_Texts_File file = lw::Parse_Default_Texts(lw::Built_In_Default_Texts());
        QVERIFY2(file.Errors.isEmpty(), qPrintable(file.Errors.join(QLatin1Char('\n'))));
        QCOMPARE(file.Strings.size(), lw::Lang_Table_Size);
        QCOMPARE(file.Extended.size(), lw::Lang_Extended_Size);
        // This entry holds escaped quotes, so it checks that the escapes in the built-in data are
        // decoded.
        QCOMPARE(file.Strings[213], QStringLiteral("!! [KNX Sniffer] Bit Mode must be \"No\" or between 0 and 7"));
        // Extended is indexed from Lang_Extended_First, and this entry ends in U+2026, so the data
        // is read as UTF-8.
        QCOMPARE(file.Extended[301], QStringLiteral("Import group addresses\u2026"));
    }

    // Lines of the defaults' format and what they make; a fixture never lists
    // the whole table, so "entries N to 1199 are missing" always ends the errors.
    void defaultsFormat_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error"); // the first error, empty when only the missing entries are
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text"); // the text of index afterwards

        // Rows without an expected error list only some entries, so the only error they produce is
        // the closing missing-entries line.
        QTest::newRow("plain") << QByteArray("0 \"Begin\"\n") << QString() << 0 << QString("Begin");
        QTest::newRow("blanks belong to the text") << QByteArray("0 \" / \"\n") << QString() << 0 << QString(" / ");
        QTest::newRow("escapes") << QByteArray("0 \"a \\\"b\\\" \\\\ c\"\n") << QString() << 0
                                 << QString("a \"b\" \\ c");
        QTest::newRow("CR LF, comments, empty lines")
            << QByteArray("# a comment\r\n\r\n0 \"Begin\"\r\n1 \"Step 1\"") << QString() << 1 << QString("Step 1");
        QTest::newRow("UTF-8") << QByteArray("2301 \"Import\xe2\x80\xa6\"\n") << QString() << 2301
                               << QString("Import\u2026");
        // Extended entries may come in any order, while entries 0 to 1199 must come in sequence;
        // an entry never listed stays a single blank.
        QTest::newRow("extended in any order") << QByteArray("2005 \"five\"\n2001 \"one\"\n") << QString() << 2001
                                               << QString("one");
        QTest::newRow("extended not listed") << QByteArray() << QString() << 2999 << QString(" ");
        // A malformed line sets no text, so its entry keeps the single-blank default.
        QTest::newRow("no closing quote") << QByteArray("0 \"Begin\n") << QString("line 1: the closing quote is missing")
                                          << 0 << QString(" ");
        QTest::newRow("unknown escape") << QByteArray("0 \"a\\nb\"\n")
                                        << QString("line 1: a backslash that is neither \\\" nor \\\\") << 0 << QString(" ");
        QTest::newRow("after the quote") << QByteArray("0 \"Begin\" x\n")
                                         << QString("line 1: something follows the closing quote") << 0 << QString(" ");
        QTest::newRow("no quote") << QByteArray("0 Begin\n")
                                  << QString("line 1: the text does not start with a double quote") << 0 << QString(" ");
        QTest::newRow("no index") << QByteArray("x \"Begin\"\n") << QString("line 1: no index followed by a blank") << 0
                                  << QString(" ");
        // When the order breaks or an index repeats, the text already set stays: entry 0 keeps
        // "Begin" and 2001 keeps "one".
        QTest::newRow("out of order") << QByteArray("0 \"Begin\"\n2 \"Step 2\"\n")
                                      << QString("line 2: entry 2 where entry 1 is due") << 0 << QString("Begin");
        QTest::newRow("listed twice") << QByteArray("2001 \"one\"\n2001 \"again\"\n")
                                      << QString("line 2: entry 2001 is listed twice") << 2001 << QString("one");
        QTest::newRow("between the ranges") << QByteArray("1500 \"x\"\n")
                                            << QString("line 1: entry 1500 is outside 0 to 1199 and 2000 to 2999") << 0
                                            << QString(" ");
        // Unlike language files, this format has no Windows-1252 fallback, so the byte E9 is an
        // error.
        QTest::newRow("not UTF-8") << QByteArray("0 \"B\xe9gin\"\n") << QString("line 1: the text is not UTF-8") << 0
                                   << QString(" ");
    }

    void defaultsFormat()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QFETCH(int, index);
        QFETCH(QString, text);
        const lw::Default_Texts_File file = lw::Parse_Default_Texts(data);
        QCOMPARE(file.Strings.size(), lw::Lang_Table_Size);
        QCOMPARE(file.Extended.size(), lw::Lang_Extended_Size);
        // Because no row lists the whole table, the errors always end with the missing-entries
        // line.
        QVERIFY(!file.Errors.isEmpty());
        QVERIFY2(file.Errors.last().startsWith(QLatin1String("entries ")), qPrintable(file.Errors.last()));
        // With one error, that error is the missing-entries line, and an empty expected error
        // matches it. With more, the first error is the one the row expects.
        QCOMPARE(file.Errors.size() > 1 ? file.Errors.first() : QString(), error);
        // Is_Extended_Index decides which array holds the index, and extended ones are shifted
        // down by Lang_Extended_First.
        QCOMPARE(lw::Is_Extended_Index(index) ? file.Extended[index - lw::Lang_Extended_First] : file.Strings[index], text);
    }

    // The texts of a language come back as a value; no program state is read or changed.
    void loadTableForAName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("applied");
        QTest::addColumn<QString>("first");
        QTest::newRow("its own file") << "German" << "German" << "Anfang";
        QTest::newRow("no file: English") << "Klingon" << "English" << "Start";
        // A name that contains a path part is not taken as a file name, so the English fallback
        // applies even though German.lng exists.
        QTest::newRow("no plain name: English") << "../German" << "English" << "Start";
    }

    void loadTableForAName()
    {
        QFETCH(QString, name);
        QFETCH(QString, applied);
        QFETCH(QString, first);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Both files set only entry 0, so the first string shows which file was applied.
        for (const auto& [file, line] : {std::pair{"German.lng", "STR 0 = Anfang\n"}, {"English.lng", "STR 0 = Start\n"}}) {
            QFile f(dir.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(line);
        }
        // The result carries the applied name, the 1200 strings, the extended texts and a read
        // error text.
        const lw::Loaded_Language texts = lw::Load_Language_Table(dir.path(), name);
        QCOMPARE(texts.Name, applied);
        // value(0) returns an empty string rather than failing if Strings came back empty, so the
        // size check below still reports.
        QCOMPARE(texts.Strings.value(0), first);
        QCOMPARE(texts.Strings.size(), lw::Lang_Table_Size);
        // .lng lines here touch only entry 0, so the extended texts must equal the defaults.
        QCOMPARE(texts.Extended, lw::Default_Extended_Texts());
        QVERIFY(texts.Read_Error.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestLanguageTable)
#include "tst_language_table.moc"
