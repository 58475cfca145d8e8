/*
 * Parses the built-in default texts that the build puts into the program and serves them as the
 * base table that language files change. Each line holds an index, a blank and a double-quoted
 * UTF-8 text; blank lines and lines starting with '#' are skipped. Main entries must appear in
 * order from 0, and extended entries may appear in any order, once each. A faulty line is recorded
 * and skipped, and the parsed file is held in a function-local static that is built on first use.
 */
#include "lang/language_table.h"

#include "lang/language_encoding.h"

#include <vector>

namespace lw {

// The bytes of english.txt, put into the program by the build.
extern const unsigned char English_Texts_Data[];
extern const std::size_t English_Texts_Size;

namespace {

// Reads the quoted text of a line from its opening quote; false when the
// quotes are not closed, an escape is unknown or something follows them.
bool Read_Quoted(QByteArrayView rest, QByteArray& text, QString& reason)
{
    if (rest.isEmpty() || rest.front() != '"') {
        reason = QStringLiteral("the text does not start with a double quote");
        return false;
    }
    for (qsizetype i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            if (i + 1 != rest.size()) {
                reason = QStringLiteral("something follows the closing quote");
                return false;
            }
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) {
                reason = QStringLiteral("a backslash that is neither \\\" nor \\\\");
                return false;
            }
            text.append(rest[++i]);
            continue;
        }
        text.append(c);
    }
    reason = QStringLiteral("the closing quote is missing");
    return false;
}

} // namespace

// Errors are gathered as "line N: reason" and parsing carries on, so one call reports every faulty
// line.
Default_Texts_File Parse_Default_Texts(QByteArrayView data)
{
    Default_Texts_File file;
    file.Extended = QStringList(Lang_Extended_Size, QStringLiteral(" "));
    std::vector<bool> extendedSeen(Lang_Extended_Size, false);
    int nextMain = 0;
    int number = 0;
    const auto fail = [&](const QString& reason) {
        file.Errors.append(QStringLiteral("line %1: %2").arg(number).arg(reason));
    };
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView line = data.sliced(start, end - start);
        // number counts every line, including blank and comment lines, so the reported numbers
        // match the file.
        start = end + 1;
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.front() == '#')
            continue;
        const qsizetype blank = line.indexOf(' ');
        bool isNumber = false;
        // A line that starts with a blank has blank 0 and fails here like one with no blank.
        const int index = blank > 0 ? QByteArray(line.first(blank).data(), blank).toInt(&isNumber) : -1;
        if (!isNumber) {
            fail(QStringLiteral("no index followed by a blank"));
            continue;
        }
        QByteArray bytes;
        QString reason;
        if (!Read_Quoted(line.sliced(blank + 1), bytes, reason)) {
            fail(reason);
            continue;
        }
        if (!Is_Valid_Utf8(bytes)) {
            fail(QStringLiteral("the text is not UTF-8"));
            continue;
        }
        QString text = QString::fromUtf8(bytes);
        if (index >= 0 && index < Lang_Table_Size) {
            // nextMain does not advance on a rejected line, so once one main entry is missing,
            // every later main entry is reported too.
            if (index != nextMain) {
                fail(QStringLiteral("entry %1 where entry %2 is due").arg(index).arg(nextMain));
                continue;
            }
            file.Strings.append(std::move(text));
            ++nextMain;
        } else if (Is_Extended_Index(index)) {
            const int slot = index - Lang_Extended_First;
            // Extended slots keep " " when no line fills them.
            if (extendedSeen[slot]) {
                fail(QStringLiteral("entry %1 is listed twice").arg(index));
                continue;
            }
            extendedSeen[slot] = true;
            file.Extended[slot] = std::move(text);
        } else {
            fail(QStringLiteral("entry %1 is outside 0 to %2 and %3 to %4")
                     .arg(index)
                     .arg(Lang_Table_Size - 1)
                     .arg(Lang_Extended_First)
                     .arg(Lang_Extended_First + Lang_Extended_Size - 1));
        }
    }
    // Missing main entries are padded with " ", so Strings always has Lang_Table_Size entries.
    if (nextMain < Lang_Table_Size) {
        file.Errors.append(QStringLiteral("entries %1 to %2 are missing").arg(nextMain).arg(Lang_Table_Size - 1));
        while (file.Strings.size() < Lang_Table_Size)
            file.Strings.append(QStringLiteral(" "));
    }
    return file;
}

QByteArrayView Built_In_Default_Texts()
{
    return QByteArrayView(reinterpret_cast<const char*>(English_Texts_Data), qsizetype(English_Texts_Size));
}

namespace {

const Default_Texts_File& Built_In()
{
    // Parsed once on first use; the references returned by Default_Texts and
    // Default_Extended_Texts stay valid for the rest of the program.
    static const Default_Texts_File file = Parse_Default_Texts(Built_In_Default_Texts());
    return file;
}

} // namespace

const QStringList& Default_Texts()
{
    return Built_In().Strings;
}

const QStringList& Default_Extended_Texts()
{
    return Built_In().Extended;
}

// Copies the defaults and resets the count, leaving Language_Name as it is.
void Set_Default_Texts(ProgramState& state)
{
    state.Lang_Strings = Default_Texts();
    state.Lang_Extended = Default_Extended_Texts();
    state.Lang_Count = Lang_Table_Size;
}

} // namespace lw
