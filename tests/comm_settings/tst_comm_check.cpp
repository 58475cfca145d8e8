/*
 * Table-driven Qt tests of Controllo_Dati, the data check for the communication settings, and of
 * Check_Message, which turns a check result into text. check_data pairs ParGen_Values rows with
 * the language index the check should return, 0 meaning a pass. The rows cover the KNX device id,
 * every PROFINET octet at and past its limits, the gateway rule, and which of two failures wins.
 * check compares the whole Check_Result, and message compares the full English message for two
 * failing rows.
 */
#include "comm_settings/comm_check.h"
#include "common/english_state.h"

#include <QTest>

using namespace lw;

namespace {

using Octet = QString ParGen_Values::*;

// One octet under test: a row label, a pointer to the QString member of ParGen_Values holding it,
// and the language index the check returns when that octet is rejected.
struct Octet_Field {
    const char* name;
    Octet field;
    int message;
};

// Listed in the order the check visits the octets, and their indexes rise from 957 for IP1 to 968
// for GAT4. The gateway loop below relies on this and picks GAT1 to GAT4 with message >= 965.
const Octet_Field Octets[] = {
    {"IP1", &ParGen_Values::PROFINET_IP1, 957},    {"IP2", &ParGen_Values::PROFINET_IP2, 958},
    {"IP3", &ParGen_Values::PROFINET_IP3, 959},    {"IP4", &ParGen_Values::PROFINET_IP4, 960},
    {"SM1", &ParGen_Values::PROFINET_SM1, 961},    {"SM2", &ParGen_Values::PROFINET_SM2, 962},
    {"SM3", &ParGen_Values::PROFINET_SM3, 963},    {"SM4", &ParGen_Values::PROFINET_SM4, 964},
    {"GAT1", &ParGen_Values::PROFINET_GAT1, 965},  {"GAT2", &ParGen_Values::PROFINET_GAT2, 966},
    {"GAT3", &ParGen_Values::PROFINET_GAT3, 967},  {"GAT4", &ParGen_Values::PROFINET_GAT4, 968},
};

} // namespace

// Lets ParGen_Values be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(lw::ParGen_Values)

class TestCommCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void check_data()
    {
        QTest::addColumn<ParGen_Values>("values");
        QTest::addColumn<int>("index");   // 0: passes

        QTest::newRow("defaults") << ParGen_Values() << 0;

        const struct {
            const char* id;
            int index;
        } ids[] = {
            {"1.1.200", 0},     {"15.15.255", 0},    {"0.0.1", 0},      {" 1.1.200 ", 0}, {"\t1.1.200\r\n", 0},
            {"1 . 1 . 200", 0}, {"15.255", 0},       {"0.1", 0},        {"1", 0},         {"65535", 0},
            {"0.0.0", 123},     {"16.1.1", 123},     {"1.16.1", 123},   {"1.1.256", 123}, {"0.0", 123},
            {"16.0", 123},      {"1.256", 123},      {"0", 123},        {"65536", 123},   {"", 123},
            {"  ", 123},        {"1/1", 123},        {"1.1.1.1", 123},  {"a.b.c", 123},
        };
        // Only KNX_ID_DEV is set, and the "defaults" row shows that every other default passes, so
        // any failure here must be the id's 123. Three-part ids run from 0.0.1 to 15.15.255 and
        // shorter forms up to 65535; "0.0.0", "16.1.1" and "65536" fail.
        for (const auto& c : ids) {
            ParGen_Values v;
            v.KNX_ID_DEV = QString::fromLatin1(c.id);
            QTest::addRow("id '%s'", c.id) << v << c.index;
        }

        // Every octet at both ends of its range and past them; the gateway ticked.
        const struct {
            const char* text;
            bool valid;
        } octetTexts[] = {
            {"0", true},    {"255", true},   {" 7", true},  {"$FF", true},  {"+1", true},
            {"256", false}, {"-1", false},   {"abc", false}, {"", false},   {"7 ", false}, {"$100", false},
        };
        // PROFINET_EN_GAT is ticked so that the gateway octets are checked too. A bad text gives
        // that octet's own index. A leading blank passes but a trailing one fails, and "$FF" is
        // accepted while "$100" is over 255.
        for (const Octet_Field& f : Octets) {
            for (const auto& t : octetTexts) {
                ParGen_Values v;
                v.PROFINET_EN_GAT = true;
                v.*f.field = QString::fromLatin1(t.text);
                QTest::addRow("%s '%s'", f.name, t.text) << v << (t.valid ? 0 : f.message);
            }
        }

        // The gateway octets only count when the gateway is in use.
        for (const Octet_Field& f : Octets) {
            // Skips IP and mask octets, keeping only the four gateway ones (965 to 968).
            if (f.message < 965)
                continue;
            ParGen_Values v;
            // Out of range, yet the row must pass because PROFINET_EN_GAT stays false.
            v.*f.field = QStringLiteral("999");
            QTest::addRow("%s 999, gateway unused", f.name) << v << 0;
        }

        // Only the first failure counts.
        ParGen_Values v;
        v.KNX_ID_DEV = QStringLiteral("16.1.1");
        v.PROFINET_SM3 = QStringLiteral("300");
        QTest::newRow("id before mask") << v << 123;
        // v is reused, so it is reset before each row to keep the previous row's faults out.
        v = ParGen_Values();
        v.PROFINET_IP2 = QStringLiteral("x");
        v.PROFINET_SM1 = QStringLiteral("x");
        QTest::newRow("ip before mask") << v << 958;
        v = ParGen_Values();
        v.PROFINET_SM4 = QStringLiteral("x");
        v.PROFINET_GAT1 = QStringLiteral("x");
        v.PROFINET_EN_GAT = true;
        QTest::newRow("mask before gateway") << v << 964;
        v = ParGen_Values();
        v.PROFINET_GAT4 = QStringLiteral("x");
        v.PROFINET_GAT2 = QStringLiteral("x");
        v.PROFINET_EN_GAT = true;
        QTest::newRow("gateway 2 before 4") << v << 966;

        // Neither the type nor the name of station is tested.
        v = ParGen_Values();
        // A type outside the list and a name longer than fifteen still pass, since the check looks
        // at neither.
        v.KNX_TYPE = 7;
        v.PROFINET_NAME_STA = QStringLiteral("anything at all, longer than fifteen");
        QTest::newRow("type and name untested") << v << 0;
    }

    void check()
    {
        QFETCH(ParGen_Values, values);
        QFETCH(int, index);
        const Check_Result result = Controllo_Dati(values);
        // Ok must be true exactly when the expected index is 0, and this check never fills Row or
        // Limit.
        QCOMPARE(result.Ok, index == 0);
        QCOMPARE(result.Lang_Index, index);
        QCOMPARE(result.Row, 0);
        QVERIFY(result.Limit.isEmpty());
    }

    void message_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ip1");
        QTest::addColumn<QString>("text");
        QTest::newRow("id") << "0.0.0" << "1" << "Error KNX!! ID Device must be a valid KNX Address (Ex. 1.1.20)";
        QTest::newRow("ip1") << "1.1.1" << "256" << "Error SNMP!! IP Address 1 must be between 0 and 255";
    }

    void message()
    {
        QFETCH(QString, id);
        QFETCH(QString, ip1);
        QFETCH(QString, text);
        ParGen_Values v;
        v.KNX_ID_DEV = id;
        v.PROFINET_IP1 = ip1;
        // English_State supplies the built-in English language table that Check_Message draws the
        // text from.
        QCOMPARE(Check_Message(Controllo_Dati(v), test::English_State()), text);
    }
};

// A main without QApplication is enough, since no widget is created.
QTEST_APPLESS_MAIN(TestCommCheck)
#include "tst_comm_check.moc"
