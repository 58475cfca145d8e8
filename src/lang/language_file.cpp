/*
 * Reads language files and lays them over the built-in default texts. Parse_Language_Line is the
 * single rule for one line, giving an outcome, the index, the separator and the pilcrow quoting.
 * Read_Language_File applies the lines that parse as Applied, in file order, to the main table
 * and, when given, to the extended table. Load_Language_Table chooses the file with a fallback to
 * the default language, and Load_Language puts the result into ProgramState.
 */
#include "lang/language_file.h"

#include "base/text_rules.h"
#include "lang/language_encoding.h"
#include "lang/language_table.h"
#include "platform/atomic_file.h"

#include <QFileInfo>

namespace lw {

namespace {

const QChar Pilcrow_Sign(0x00B6);

bool Starts_With_Str_Any_Case(QStringView line)
{
    return line.size() >= 3 && line.first(3).compare(u"STR", Qt::CaseInsensitive) == 0;
}

// Applies the "/#/" comment and the pilcrow quotes to a stripped, non-empty text.
void Take_Text(QString text, Language_Line& result)
{
    // The comment is cut before the quotes are read, so a "/#/" inside pilcrows still ends the
    // text there.
    const qsizetype comment = text.indexOf(u"/#/");
    if (comment >= 0) {
        text = Strip(QStringView(text).first(comment));
        if (text.isEmpty()) {
            result.Outcome = Line_Outcome::Comment_Emptied;
            return;
        }
    }
    bool opened = false;
    if (text.startsWith(Pilcrow_Sign)) {
        text.remove(0, 1);
        opened = true;
    }
    // "¶Hi¶" is Closed, "¶Hi¶ x" is Text_After_Close, "Hi¶" is Lone and "¶Hi" is Unclosed; each
    // keeps "Hi". Text inside the pilcrows is not stripped, so blanks there survive.
    const qsizetype close = text.indexOf(Pilcrow_Sign);
    if (close >= 0) {
        if (!opened)
            result.Quotes = Pilcrow::Lone;
        else if (close + 1 < text.size())
            result.Quotes = Pilcrow::Text_After_Close;
        else
            result.Quotes = Pilcrow::Closed;
        text.truncate(close);
    } else if (opened) {
        result.Quotes = Pilcrow::Unclosed;
    }
    result.Text = text;
    result.Outcome = Line_Outcome::Applied;
}

} // namespace

// The steps end at the first failing rule, so each line gets one outcome; only an Applied line
// carries Text.
Language_Line Parse_Language_Line(QStringView rawLine, int langCount)
{
    Language_Line result;
    const QString line = Strip(rawLine);
    const QStringView view(line);
    const qsizetype equals = view.indexOf(u'=');

    // "STR" must be upper case; other lines count as comments unless they would have read as an
    // entry.
    if (!view.startsWith(u"STR")) {
        // Another letter case is reported only when the rest reads as an entry.
        if (Starts_With_Str_Any_Case(view) && equals > 3
            && Read_Integer(Strip(view.sliced(3, equals - 3))).has_value()) {
            result.Outcome = Line_Outcome::Wrong_Case;
        }
        return result;
    }
    if (equals < 0) {
        result.Outcome = Line_Outcome::No_Equals;
        return result;
    }

    // The index runs from the fourth character to the one before the separator;
    // the separator is the character just before the first "=".
    if (equals > 3) {
        // "STR12 =Hello" has a blank separator and index text "12". In "STR12=Hello" the separator
        // is '2', Separator_Missing is set and the index text is only "1".
        result.Separator = view[equals - 1];
        result.Separator_Missing = result.Separator.unicode() > 32;
    }
    // "STR=x" and "STR =x" leave the index text empty, and Read_Integer decides the outcome.
    result.Index_Text = equals > 4 ? Strip(view.sliced(3, equals - 4)) : QString();
    const std::optional<int> index = Read_Integer(result.Index_Text);
    result.Index = index.value_or(-1);
    if (!index) {
        result.Outcome = Line_Outcome::Index_Not_Number;
        return result;
    }
    // Indices in the extended range pass whatever langCount is; the caller decides whether it has
    // a table for them.
    if ((result.Index < 0 || result.Index >= langCount) && !Is_Extended_Index(result.Index)) {
        result.Outcome = Line_Outcome::Index_Out_Of_Range;
        return result;
    }

    QString text = Strip(view.sliced(equals + 1));
    if (text.isEmpty()) {
        result.Outcome = Line_Outcome::Empty_Text;
        return result;
    }
    Take_Text(std::move(text), result);
    return result;
}

bool Read_Language_Text(const QString& path, QString& text, QString& error)
{
    QByteArray bytes;
    if (!Read_File(path, bytes, error, Language_File_Limit))
        return false;
    text = Decode_Text(bytes);
    return true;
}

bool Read_Language_File(const QString& path, QStringList& table, int langCount, QStringList* extended,
                        QString* readError)
{
    QString text;
    QString error;
    // Nothing is replaced before the whole file has been read.
    if (!Read_Language_Text(path, text, error)) {
        if (readError)
            *readError = error;
        return false;
    }
    // Capping at the table size keeps a large langCount from indexing past the table.
    const int limit = int(qMin<qsizetype>(langCount, table.size()));
    For_Each_Line(text, [&](qsizetype, QStringView line) {
        Language_Line entry = Parse_Language_Line(line, limit);
        if (entry.Outcome != Line_Outcome::Applied)
            return;
        // Lines are applied in file order, so a later line with the same index wins.
        if (entry.Index < limit)
            table[entry.Index] = std::move(entry.Text);
        else if (extended && entry.Index - Lang_Extended_First < extended->size())
            (*extended)[entry.Index - Lang_Extended_First] = std::move(entry.Text);
    });
    return true;
}

QString Language_File_Path(const QString& dirLanguage, const QString& name)
{
    return Join_Path(dirLanguage, name + QStringLiteral(".lng"));
}

// Also rejects control characters below 32 and 127.
bool Is_Plain_File_Name(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

Loaded_Language Load_Language_Table(const QString& dirLanguage, const QString& name)
{
    Loaded_Language texts;
    texts.Strings = Default_Texts();
    texts.Extended = Default_Extended_Texts();
    texts.Name = name;
    const auto apply = [&](const QString& path) {
        Read_Language_File(path, texts.Strings, Lang_Table_Size, &texts.Extended, &texts.Read_Error);
    };
    // A folder carrying the name is no language file, and a name that is not
    // a plain file name would reach outside the folder.
    if (Is_Plain_File_Name(name)) {
        const QString selected = Language_File_Path(dirLanguage, name);
        // When the chosen file exists but cannot be read, Name stays as asked, the texts stay the
        // defaults and there is no fallback.
        if (QFileInfo(selected).isFile()) {
            apply(selected);
            return texts;
        }
    }
    // With neither file present, the defaults are returned under the default language's name.
    texts.Name = Default_Language;
    const QString english = Language_File_Path(dirLanguage, Default_Language);
    if (QFileInfo(english).isFile())
        apply(english);
    return texts;
}

void Use_Language_Table(ProgramState& state, Loaded_Language texts)
{
    state.Lang_Strings = std::move(texts.Strings);
    state.Lang_Extended = std::move(texts.Extended);
    // The count is always the full table size, whatever the file held.
    state.Lang_Count = Lang_Table_Size;
}

QString Load_Language(ProgramState& state, const Language_Loader& loader)
{
    Loaded_Language texts =
        loader ? loader(state.Dir_Language, state.Language_Name) : Load_Language_Table(state.Dir_Language, state.Language_Name);
    state.Language_Name = texts.Name;
    // The error is taken out before texts is moved into the state, after which its Read_Error
    // would no longer hold it.
    QString error = std::move(texts.Read_Error);
    Use_Language_Table(state, std::move(texts));
    return error;
}

} // namespace lw
