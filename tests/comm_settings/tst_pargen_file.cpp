/*
 * Drives Load_ParGen and Save_ParGen through a temporary ParGen.xml to fix how the parameter file
 * is read and written. Each test writes raw bytes or saves values, loads them back through
 * Load_Bytes and compares the fields with ParGen_Values defaults. The cases settle which elements
 * count: only direct, text-only children of the first node, and the first occurrence of each. They
 * also settle how the flag and KNX type texts are parsed, the exact saved layout, and that each
 * failed load names the path and resets the values to defaults. KNX_Type_Selection is checked
 * against KNX_Type_Items last.
 */
#include "comm_settings/pargen_file.h"
#include "common/test_support.h"
#include "xml/xml_document.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace lw;

// Lets ParGen_Values be a QTest data column, so roundTrip_data can store whole value sets and
// roundTrip can QFETCH them.
Q_DECLARE_METATYPE(lw::ParGen_Values)

namespace {

// Wraps the children in the root element so rows spell out only the part they test; an empty
// argument gives a root with nothing in it.
QByteArray Par_Gen(const QByteArray& children)
{
    return "<Par_Gen>" + children + "</Par_Gen>";
}

} // namespace

class TestParGenFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    // Seeds KNX_ID_DEV with a text no default has, so comparing with defaults also proves the load
    // overwrote the caller's values. Without error the load must succeed; with it the caller
    // checks the message.
    ParGen_Values Load_Bytes(const QByteArray& bytes, QString* error = nullptr)
    {
        test::Write_Bytes(m_path, bytes);
        ParGen_Values values;
        values.KNX_ID_DEV = QStringLiteral("stale");
        const QString e = Load_ParGen(m_path, values);
        // QVERIFY2 returns from the enclosing function on failure, which a function returning
        // ParGen_Values cannot do, so it runs inside a void lambda; a failure still marks the test
        // as failed.
        if (error)
            *error = e;
        else
            [&] { QVERIFY2(e.isEmpty(), qPrintable(e)); }();
        return values;
    }

private Q_SLOTS:
    // QTest runs this before every test function; removing the file gives each test a start with
    // no ParGen.xml, since all tests share the temporary folder.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("ParGen.xml"));
        QFile::remove(m_path);
    }

    void missingFileGivesDefaults()
    {
        ParGen_Values values;
        values.PROFINET_IP1 = QStringLiteral("stale");
        QVERIFY(Load_ParGen(m_path, values).isEmpty());
        QCOMPARE(values.KNX_TYPE, 0);
        QCOMPARE(values.KNX_ID_DEV, QStringLiteral("1.1.200"));
        const QStringList octets{values.PROFINET_IP1,  values.PROFINET_IP2,  values.PROFINET_IP3,  values.PROFINET_IP4,
                                 values.PROFINET_SM1,  values.PROFINET_SM2,  values.PROFINET_SM3,  values.PROFINET_SM4,
                                 values.PROFINET_GAT1, values.PROFINET_GAT2, values.PROFINET_GAT3, values.PROFINET_GAT4};
        QCOMPARE(octets.join(u','), QStringLiteral("192,168,0,5,255,255,255,0,192,168,0,1"));
        QCOMPARE(values.PROFINET_EN_GAT, false);
        QCOMPARE(values.PROFINET_NAME_STA, QStringLiteral("devicename1"));
    }

    void oneElement()
    {
        ParGen_Values expected;
        expected.PROFINET_IP4 = QStringLiteral("77");
        // A default-constructed expected value means one element changes only its own field.
        QCOMPARE(Load_Bytes(Par_Gen("<PROFINET_IP4>77</PROFINET_IP4>")), expected);
    }

    void orderDoesNotMatterFirstCounts()
    {
        // The second PROFINET_IP1 (11) is ignored, and elements before and after it still count.
        const ParGen_Values v = Load_Bytes(Par_Gen("<PROFINET_NAME_STA>b</PROFINET_NAME_STA><PROFINET_IP1>10</PROFINET_IP1>"
                                                   "<KNX_TYPE>1</KNX_TYPE><PROFINET_IP1>11</PROFINET_IP1>"));
        QCOMPARE(v.PROFINET_IP1, QStringLiteral("10"));
        QCOMPARE(v.PROFINET_NAME_STA, QStringLiteral("b"));
        QCOMPARE(v.KNX_TYPE, 1);
    }

    void rootNameNotTested()
    {
        // Only the root's children are matched by name; a root called Other is read like Par_Gen.
        QCOMPARE(Load_Bytes("<Other><PROFINET_SM4>128</PROFINET_SM4></Other>").PROFINET_SM4, QStringLiteral("128"));
    }

    void gatewayFlag_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("set");
        QTest::newRow("1") << QByteArray("<PROFINET_EN_GAT>1</PROFINET_EN_GAT>") << true;
        QTest::newRow("1 as character data") << QByteArray("<PROFINET_EN_GAT><![CDATA[1]]></PROFINET_EN_GAT>") << true;
        QTest::newRow("0") << QByteArray("<PROFINET_EN_GAT>0</PROFINET_EN_GAT>") << false;
        // Only the exact text 1 sets the flag: blanks, true, 01 or an empty element leave it
        // false, while CDATA counts as plain text.
        QTest::newRow("blank before 1") << QByteArray("<PROFINET_EN_GAT> 1</PROFINET_EN_GAT>") << false;
        QTest::newRow("blank after 1") << QByteArray("<PROFINET_EN_GAT>1 </PROFINET_EN_GAT>") << false;
        QTest::newRow("true") << QByteArray("<PROFINET_EN_GAT>true</PROFINET_EN_GAT>") << false;
        QTest::newRow("01") << QByteArray("<PROFINET_EN_GAT>01</PROFINET_EN_GAT>") << false;
        QTest::newRow("empty") << QByteArray("<PROFINET_EN_GAT/>") << false;
        QTest::newRow("missing") << QByteArray() << false;
    }

    void gatewayFlag()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, set);
        QCOMPARE(Load_Bytes(Par_Gen(element)).PROFINET_EN_GAT, set);
    }

    void knxType_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("type");
        QTest::newRow("1") << QByteArray("<KNX_TYPE>1</KNX_TYPE>") << 1;
        QTest::newRow("7") << QByteArray("<KNX_TYPE>7</KNX_TYPE>") << 7;
        QTest::newRow("-1") << QByteArray("<KNX_TYPE>-1</KNX_TYPE>") << -1;
        // A leading blank and a $ prefix ($1 giving 1) are accepted, but a trailing blank,
        // letters, empty text or a child element make the value 0.
        QTest::newRow("leading blank") << QByteArray("<KNX_TYPE> 1</KNX_TYPE>") << 1;
        QTest::newRow("hex") << QByteArray("<KNX_TYPE>$1</KNX_TYPE>") << 1;
        QTest::newRow("trailing blank") << QByteArray("<KNX_TYPE>1 </KNX_TYPE>") << 0;
        QTest::newRow("abc") << QByteArray("<KNX_TYPE>abc</KNX_TYPE>") << 0;
        QTest::newRow("empty") << QByteArray("<KNX_TYPE></KNX_TYPE>") << 0;
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("child element") << QByteArray("<KNX_TYPE><x>1</x></KNX_TYPE>") << 0;
    }

    void knxType()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, type);
        QCOMPARE(Load_Bytes(Par_Gen(element)).KNX_TYPE, type);
    }

    void textElements_data()
    {
        QTest::addColumn<QByteArray>("children");
        QTest::addColumn<QString>("id");
        // Text is kept as written once the standard escapes are resolved: blanks survive and an
        // undeclared entity stays literal. An element holding anything besides text, even a
        // comment, counts as absent, so the default 1.1.200 wins.
        QTest::newRow("empty element") << QByteArray("<KNX_ID_DEV/>") << "";
        QTest::newRow("blanks kept") << QByteArray("<KNX_ID_DEV> 1.1.2 </KNX_ID_DEV>") << " 1.1.2 ";
        QTest::newRow("only a blank") << QByteArray("<KNX_ID_DEV> </KNX_ID_DEV>") << " ";
        QTest::newRow("escapes") << QByteArray("<KNX_ID_DEV>&lt;&amp;&#65;</KNX_ID_DEV>") << "<&A";
        QTest::newRow("undeclared entity kept") << QByteArray("<KNX_ID_DEV>&secret;</KNX_ID_DEV>") << "&secret;";
        QTest::newRow("child element gives default") << QByteArray("<KNX_ID_DEV><a/></KNX_ID_DEV>") << "1.1.200";
        QTest::newRow("mixed content gives default") << QByteArray("<KNX_ID_DEV>1<a/>2</KNX_ID_DEV>") << "1.1.200";
        QTest::newRow("comment inside gives default") << QByteArray("<KNX_ID_DEV>1<!--c--></KNX_ID_DEV>") << "1.1.200";
        // A processing instruction with the element's name is skipped, and only direct children of
        // the root are looked at, so KNX_ID_DEV nested under a is ignored.
        QTest::newRow("instruction of that name is no element")
            << QByteArray("<?KNX_ID_DEV x?><KNX_ID_DEV>2.2.2</KNX_ID_DEV>") << "2.2.2";
        QTest::newRow("nested element is not looked at") << QByteArray("<a><KNX_ID_DEV>3.3.3</KNX_ID_DEV></a>")
                                                         << "1.1.200";
    }

    void textElements()
    {
        QFETCH(QByteArray, children);
        QFETCH(QString, id);
        QCOMPARE(Load_Bytes(Par_Gen(children)).KNX_ID_DEV, id);
    }

    void notTheRootFirst_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The first top-level node is taken as the root; when it is a declaration, comment or
        // instruction there is nothing to read, yet the load reports no error and every field
        // keeps its default.
        QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?>" + Par_Gen("<PROFINET_IP1>1</PROFINET_IP1>"));
        QTest::newRow("comment") << QByteArray("<!--c-->" + Par_Gen("<PROFINET_IP1>1</PROFINET_IP1>"));
        QTest::newRow("instruction") << QByteArray("<?pi x?>" + Par_Gen("<PROFINET_IP1>1</PROFINET_IP1>"));
    }

    void notTheRootFirst()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(Load_Bytes(bytes), ParGen_Values());
    }

    void roundTrip_data()
    {
        QTest::addColumn<ParGen_Values>("values");
        QTest::newRow("defaults") << ParGen_Values();
        // v is built up and changed between rows; each newRow stores a copy, so the second row is
        // the first with KNX_TYPE -1 and the flag off, and the third adds KNX_TYPE 7.
        ParGen_Values v;
        v.KNX_TYPE = 1;
        v.KNX_ID_DEV = QStringLiteral(" 1.1.200 ");
        // Field texts are not checked on save: blanks, leading zeros, $FF, 999, XML special
        // characters, an empty string and non-ASCII text must all come back unchanged.
        v.PROFINET_IP1 = QStringLiteral("010");
        v.PROFINET_IP2 = QStringLiteral(" 7");
        v.PROFINET_IP3 = QString();
        v.PROFINET_SM1 = QStringLiteral("$FF");
        v.PROFINET_GAT1 = QStringLiteral("999");
        v.PROFINET_GAT2 = QStringLiteral("a\"b'c&d<e>f");
        v.PROFINET_GAT3 = QStringLiteral(" ");
        v.PROFINET_EN_GAT = true;
        v.PROFINET_NAME_STA = QString::fromUtf8("küche-π");
        QTest::newRow("typed texts") << v;
        v.KNX_TYPE = -1;
        v.PROFINET_EN_GAT = false;
        QTest::newRow("no type selected") << v;
        v.KNX_TYPE = 7;
        QTest::newRow("type outside the list") << v;
    }

    void roundTrip()
    {
        QFETCH(ParGen_Values, values);
        // Load_Bytes also checks that the saved bytes load without error.
        QVERIFY(Save_ParGen(values, m_path).isEmpty());
        QCOMPARE(Load_Bytes(test::Read_Bytes(m_path)), values);
    }

    void savedLayout()
    {
        // The old declaration and comment must be replaced, not merged.
        test::Write_Bytes(m_path, "<?xml version=\"1.0\"?><!--old--><Par_Gen/>");
        ParGen_Values v;
        v.PROFINET_IP3 = QString();
        QVERIFY(Save_ParGen(v, m_path).isEmpty());
        // Fields are written in a fixed order with no blanks, the empty PROFINET_IP3 as a
        // self-closing element, the flag as 0, and a comment after the root.
        QCOMPARE(test::Read_Bytes(m_path),
                 QByteArray("<Par_Gen><KNX_TYPE>0</KNX_TYPE><KNX_ID_DEV>1.1.200</KNX_ID_DEV>"
                            "<PROFINET_IP1>192</PROFINET_IP1><PROFINET_IP2>168</PROFINET_IP2><PROFINET_IP3/>"
                            "<PROFINET_IP4>5</PROFINET_IP4><PROFINET_SM1>255</PROFINET_SM1><PROFINET_SM2>255</PROFINET_SM2>"
                            "<PROFINET_SM3>255</PROFINET_SM3><PROFINET_SM4>0</PROFINET_SM4><PROFINET_GAT1>192</PROFINET_GAT1>"
                            "<PROFINET_GAT2>168</PROFINET_GAT2><PROFINET_GAT3>0</PROFINET_GAT3><PROFINET_GAT4>1</PROFINET_GAT4>"
                            "<PROFINET_EN_GAT>0</PROFINET_EN_GAT><PROFINET_NAME_STA>devicename1</PROFINET_NAME_STA>"
                            "</Par_Gen><!--SW_VERSION = 1.002-->"));
        // Reparsing confirms two top-level nodes: the root with all 16 fields as children, and the
        // trailing comment.
        xml::Document doc;
        QVERIFY(doc.Load(m_path).isEmpty());
        const std::vector<xml::Node> top = doc.Top_Level();
        QCOMPARE(top.size(), size_t(2));
        QCOMPARE(top[0].Name(), QStringLiteral("Par_Gen"));
        QCOMPARE(top[0].Child_Count(), 16);
        QVERIFY(top[1].Is_Comment());
    }

    void saveFailureKeepsTheOldFile()
    {
        test::Write_Bytes(m_path, "old");
        // Neither a save into a folder that does not exist nor one whose target is a directory may
        // succeed, and neither may touch the ParGen.xml beside them.
        QVERIFY(!Save_ParGen(ParGen_Values(), m_dir.filePath(QStringLiteral("missing/ParGen.xml"))).isEmpty());
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("folder.xml"))));
        QVERIFY(!Save_ParGen(ParGen_Values(), m_dir.filePath(QStringLiteral("folder.xml"))).isEmpty());
        QCOMPARE(test::Read_Bytes(m_path), QByteArray("old"));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Malformed, truncated, empty or non-XML files are errors, unlike a missing file; the
        // message names the path and the stale value is still replaced by defaults.
        QTest::newRow("not well-formed") << Par_Gen("<PROFINET_IP1>1</PROFINET_IP2>");
        QTest::newRow("unclosed root") << QByteArray("<Par_Gen><PROFINET_IP1>1</PROFINET_IP1>");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("plain text") << QByteArray("192.168.0.5");
    }

    void unreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        const ParGen_Values v = Load_Bytes(bytes, &error);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(m_path), qPrintable(error));
        QCOMPARE(v, ParGen_Values());
    }

    void directoryIsAnError()
    {
        // A directory where the file should be is an error. It is removed at the end because
        // init's QFile::remove does not delete directories, and later tests need the path free.
        QVERIFY(QDir().mkpath(m_path));
        ParGen_Values values;
        const QString error = Load_ParGen(m_path, values);
        QVERIFY(error.contains(m_path));
        QCOMPARE(values, ParGen_Values());
        QDir(m_path).removeRecursively();
    }

    // Random bytes, some behind the start of a real file, are no file: each
    // load reports the path and leaves every value at its default.
    void randomBytes()
    {
        // A fixed seed makes the 50 inputs the same on every run, so a failing iteration number
        // can be reproduced.
        QRandomGenerator rng(3151);
        for (int i = 0; i < 50; ++i) {
            // Lengths run from 1 to 2047 bytes.
            QByteArray bytes(int(rng.bounded(1, 2048)), Qt::Uninitialized);
            for (char& b : bytes)
                b = char(rng.bounded(256));
            // Odd iterations prefix 0 to 21 characters of the 21-character opening
            // <Par_Gen><KNX_ID_DEV>, so the reader gets past a valid start before hitting the
            // noise.
            if (i % 2)
                bytes.prepend(QByteArray("<Par_Gen><KNX_ID_DEV>").left(int(rng.bounded(22))));
            QString error;
            const ParGen_Values values = Load_Bytes(bytes, &error);
            QVERIFY2(error.contains(m_path), qPrintable(QString::number(i)));
            QCOMPARE(values, ParGen_Values());
        }
    }

    void largeFiles()
    {
        QByteArray bytes = "<Par_Gen>";
        // Each filler is 17 + 480 + 18 = 515 bytes of an element the reader does not know; 5500 of
        // them give 2,832,500 bytes.
        const QByteArray filler = "<PROFINET_FILLER>" + QByteArray(480, 'f') + "</PROFINET_FILLER>";
        // Just below the reader's limit of 4 MB.
        for (int i = 0; i < 5500; ++i)
            bytes += filler;
        const QByteArray megabyte(1 << 20, 'n');
        // With the 1,048,576-byte name and the remaining tags, the file is 3,881,164 bytes; the
        // name after all the filler must come back whole and the element after it must still be
        // read.
        bytes += "<PROFINET_NAME_STA>" + megabyte + "</PROFINET_NAME_STA><PROFINET_IP2>3</PROFINET_IP2></Par_Gen>";
        QVERIFY(bytes.size() > 3'800'000 && bytes.size() <= ParGen_File_Limit);
        const ParGen_Values v = Load_Bytes(bytes);
        QCOMPARE(v.PROFINET_NAME_STA, QString::fromLatin1(megabyte));
        QCOMPARE(v.PROFINET_IP2, QStringLiteral("3"));
    }

    void entityDeclarations()
    {
        const QString secretPath = m_dir.filePath(QStringLiteral("secret.txt"));
        test::Write_Bytes(secretPath, "TOPSECRET");
        // l0 is lol and each of l1 to l11 repeats the one before ten times, so l11 would stand for
        // 10^11 copies of lol; secret names a file outside the document by its path.
        QByteArray laughs = "<!ENTITY l0 \"lol\">";
        for (int i = 1; i < 12; ++i)
            laughs += "<!ENTITY l" + QByteArray::number(i) + " \""
                + QByteArray("&l").append(QByteArray::number(i - 1)).append(';').repeated(10) + "\">";
        const QByteArray bytes = "<!DOCTYPE Par_Gen [<!ENTITY secret SYSTEM \"file://"
            + QUrl::toPercentEncoding(secretPath, "/") + "\">" + laughs + "]>"
            + Par_Gen("<KNX_ID_DEV>&secret;</KNX_ID_DEV><PROFINET_NAME_STA>&l11;</PROFINET_NAME_STA>");
        // The type declaration is the first node, so the root holds nothing: all defaults.
        QCOMPARE(Load_Bytes(bytes), ParGen_Values());
    }

    void knxTypeSelection_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("index");
        // KNX_TYPE is an index into KNX_Type_Items; any value outside 0 to 1, negative or not,
        // selects nothing (-1).
        QTest::newRow("KNX TP") << 0 << 0;
        QTest::newRow("KNXnet/IP") << 1 << 1;
        QTest::newRow("outside") << 7 << -1;
        QTest::newRow("none") << -1 << -1;
    }

    void knxTypeSelection()
    {
        QFETCH(int, type);
        QFETCH(int, index);
        QCOMPARE(KNX_Type_Selection(type), index);
        QCOMPARE(KNX_Type_Items, QStringList({QStringLiteral("KNX TP"), QStringLiteral("KNXnet/IP")}));
    }
};

// Runs the tests without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestParGenFile)
#include "tst_pargen_file.moc"
