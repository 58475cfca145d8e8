/*
 * Moves the KNX commands table between a Text_Table and an XML file whose root holds an empty
 * KNX_in_Read and a KNX_in_Write element with one row element per table row, each field stored as
 * an attribute. Writing stops at the first row with a blank source address. Reading fills table
 * rows from 1 in document order, skips blank text, substitutes defaults for missing optional
 * attributes and turns an unknown priority into "Normal". KNX_Row_Texts and Read_KNX_Row are
 * shared with the checker, so both count and fill rows the same way. Row 0 of a table holds
 * headers, which are set separately from the program's texts.
 */
#include "knx_access/knx_access_file.h"

#include "base/text_rules.h"
#include "knx_access/knx_vocabulary.h"
#include "xml/xml_document.h"

#include <QFileInfo>

#include <cstring>

namespace lw {

namespace {

// Default of an attribute that may be missing; nullptr: none, the read fails.
const char* Default_Of(int column)
{
    // Only these five columns may be absent; a missing attribute of any other column makes its row
    // unreadable.
    switch (column) {
    case Col_Enable: return "Y";
    case Col_Priority: return KNX_Default_Priority.data();
    case Col_Format: return KNX_Default_Format.data();
    case Col_On_Command: return "N";
    case Col_On_Timer: return "N";
    default: return nullptr;
    }
}

// The texts of one column as they are read: a text equal to the one before
// shares its string, so that the many repeated cells of a table ("Y", "Low",
// a format) cost neither a conversion nor memory of their own. utf8 must stay
// valid while the column is read (it points into the loaded document).
class Column_Texts {
public:
    const QString& Of(const char* utf8)
    {
        // Example: cells "Low", "Low", "High" convert only twice, and the first two calls return
        // the same shared QString.
        if (!m_lastUtf8 || std::strcmp(utf8, m_lastUtf8) != 0) {
            m_lastUtf8 = utf8;
            m_last = QString::fromUtf8(utf8);
        }
        // The returned reference is overwritten by the next call with different text.
        return m_last;
    }

private:
    const char* m_lastUtf8 = nullptr;
    QString m_last;
};

} // namespace

bool KNX_Row_Compiled(const char* enable)
{
    // A missing Enable attribute counts as compiled, matching its "Y" default in Default_Of.
    if (!enable)
        return true;
    const QString text = QString::fromUtf8(enable);
    // Surrounding spaces are stripped and the comparison goes through Upper_Equals, so " y " also
    // counts, unlike the exact "Y" test in Controllo_dati.
    return Upper_Equals(Strip_View(text), QLatin1StringView("Y"));
}

bool Read_KNX_Row(const std::array<const char*, KNX_Field_Count>& texts, Text_Table& table, int r)
{
    // texts is indexed from 0 while table columns start at 1, hence c - 1. On a false return, the
    // cells of earlier columns in row r have already been overwritten.
    for (int c = 1; c <= KNX_Field_Count; ++c) {
        const char* text = texts[std::size_t(c - 1)];
        if (!text)
            text = Default_Of(c);
        if (!text)
            return false;
        const QString value = QString::fromUtf8(text);
        table.Set_Cell(r, c, c == Col_Priority && !Is_KNX_Priority(value) ? QStringLiteral("Normal") : value);
    }
    return true;
}

std::array<const char*, KNX_Field_Count> KNX_Row_Texts(const xml::Node& row)
{
    std::array<const char*, KNX_Field_Count> texts{};
    int expected = 0;   // the attribute that usually comes next
    row.For_Each_Attribute([&](const char* name, const char* value) {
        int found = -1;
        // Attributes written by Write_KNX_Access_File come in field order, so the expected name
        // usually matches at the first strcmp; only an out-of-order name triggers the full scan.
        if (expected < KNX_Field_Count && std::strcmp(name, KNX_Attributes[std::size_t(expected)]) == 0) {
            found = expected;
        } else {
            for (int i = 0; i < KNX_Field_Count; ++i) {
                if (std::strcmp(name, KNX_Attributes[std::size_t(i)]) == 0) {
                    found = i;
                    break;
                }
            }
        }
        // Unknown attributes are ignored.
        if (found < 0)
            return;
        expected = found + 1;
        // If a name repeats, the first value is kept, but expected still moves past it.
        if (!texts[std::size_t(found)])
            texts[std::size_t(found)] = value;
    });
    return texts;
}

bool Is_KNX_Priority(const QString& text)
{
    return KNX_Find_Name(text, KNX_Priorities) != nullptr;
}

KNX_Command_Row Row_Of(const Text_Table& table, int row)
{
    KNX_Command_Row values;
    for (int c = 1; c <= KNX_Field_Count; ++c)
        values.*KNX_Fields[c - 1] = table.Cell(row, c);
    return values;
}

void Set_Row(Text_Table& table, int row, const KNX_Command_Row& values)
{
    for (int c = 1; c <= KNX_Field_Count; ++c)
        table.Set_Cell(row, c, values.*KNX_Fields[c - 1]);
}

Text_Table Fresh_KNX_Table()
{
    // Built once; every opening copies it, which shares all its strings.
    static const Text_Table fresh = [] {
        Text_Table table(KNX_Table_Row_Count, KNX_Table_Column_Count);
        const QString yes = QStringLiteral("Y");
        // Row 0 is left for Set_KNX_Headers; rows 1 to KNX_Table_Row_Count - 1 get their number
        // and Enable "Y", and all other cells stay as the constructor left them.
        for (int r = 1; r < KNX_Table_Row_Count; ++r) {
            table.Set_Cell(r, Col_Number, QString::number(r));
            table.Set_Cell(r, Col_Enable, yes);
        }
        return table;
    }();
    return fresh;
}

void Set_KNX_Headers(Text_Table& table, const ProgramState& state)
{
    // Starts at column 0, so every column from 0 up gets a header; KNX_Header_Index maps each
    // column to a text index of state.
    for (int c = 0; c < KNX_Table_Column_Count; ++c)
        table.Set_Cell(0, c, state.Text(KNX_Header_Index[c]));
}

QString Write_KNX_Access_File(const Text_Table& table, const QString& path)
{
    xml::Document doc;
    xml::Node root = doc.Add_Root("BACnet_to_KNX");
    doc.Add_Comment(xml::Version_Comment());
    root.Add_Child("KNX_in_Read");
    xml::Node commands = root.Add_Child("KNX_in_Write");
    // Row 0 holds headers, so Row_Count() - 1 is the last data row; rows beyond KNX_Table_Rows are
    // never written.
    const int last = std::min(KNX_Table_Rows, table.Row_Count() - 1);
    for (int r = 1; r <= last; ++r) {
        // A blank source address ends the table, so later rows are not saved even if filled;
        // Controllo_dati stops at the same place.
        if (Strip_View(table.Cell(r, Col_Source_Address)).isEmpty())
            break;
        xml::Node row = commands.Add_Child("row");
        for (int c = 1; c <= KNX_Field_Count; ++c)
            row.Add_Attribute(KNX_Attributes[c - 1], table.Cell(r, c));
    }
    return doc.Save(path);
}

KNX_Read_Result Read_KNX_Access_File(const QString& path, Text_Table& table)
{
    KNX_Read_Result result;
    // A missing file returns before found is set, leaving the caller's table untouched.
    if (!QFileInfo::exists(path))
        return result;
    result.found = true;

    xml::Document doc;
    result.error = doc.Load(path, KNX_Access_File_Limit);
    if (!result.Ok())
        return result;
    const xml::Node root = doc.First_Node();
    if (!root.Is_Element()) {
        result.error = QStringLiteral("%1: the document does not begin with its root element").arg(path);
        return result;
    }
    const xml::Node commands = root.Find("KNX_in_Write");
    if (commands.Is_Null()) {
        result.error = QStringLiteral("%1: the root element holds no KNX_in_Write").arg(path);
        return result;
    }

    // One text cache per column, indexed by column number from 1 to KNX_Field_Count, so repeated
    // values within a column share one QString.
    std::array<Column_Texts, KNX_Field_Count + 1> columns;
    int r = 0;
    // Children after row KNX_Table_Rows are ignored without an error.
    for (xml::Node child = commands.First_Child(); !child.Is_Null() && r < KNX_Table_Rows; child = child.Next_Sibling()) {
        // Blank text between elements is layout, not a row.
        if (child.Is_Blank_Text())
            continue;
        ++r;
        std::array<const char*, KNX_Field_Count> texts{};
        // A non-element child still takes a row number and gets only defaults; because the source
        // address has no default, such a child makes the read fail at that row.
        if (child.Is_Element())
            texts = KNX_Row_Texts(child);
        for (int c = 1; c <= KNX_Field_Count; ++c) {
            const char* text = texts[std::size_t(c - 1)];
            if (!text) {
                text = Default_Of(c);
                if (!text) {
                    // Rows filled before r stay in the table, and result.rows still names the last
                    // complete row.
                    result.failed_row = r;
                    result.attribute = QString::fromLatin1(KNX_Attributes[std::size_t(c - 1)]);
                    result.error = QStringLiteral("%1: row %2 has no attribute %3").arg(path).arg(r).arg(result.attribute);
                    return result;
                }
            }
            const QString& value = columns[std::size_t(c)].Of(text);
            if (c == Col_Priority && !Is_KNX_Priority(value))
                table.Set_Cell(r, c, QStringLiteral("Normal"));
            else
                table.Set_Cell(r, c, value);
        }
        // Set only after every column of the row is stored, so rows counts fully read rows.
        result.rows = r;
    }
    return result;
}

} // namespace lw
