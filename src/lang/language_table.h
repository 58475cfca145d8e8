#pragma once
// The table of every translatable text: 1200 entries addressed by index.

#include "base/program_state.h"

#include <QByteArrayView>
#include <QStringList>

namespace lw {

inline constexpr int Lang_Table_Size = 1200;

// This program's own texts: entries 2000 to 2999, set by the same language
// files. Lines for 1200 to 1999 and from 3000 up stay skipped.
inline constexpr int Lang_Extended_First = 2000;
inline constexpr int Lang_Extended_Size = 1000;

// True for an index of the extended range.
constexpr bool Is_Extended_Index(int index)
{
    return index >= Lang_Extended_First && index < Lang_Extended_First + Lang_Extended_Size;
}

// The English texts as read from a file of the built-in defaults' format:
// lines "<index> \"<text>\"", comments starting with "#".
struct Default_Texts_File {
    QStringList Strings;  // entries 0 to 1199
    QStringList Extended; // entries 2000 to 2999; a single blank where none is listed
    QStringList Errors;   // "line N: reason" for each line that does not follow the format
};

// Reads a file of the defaults' format. Entries 0 to 1199 must each be listed
// once, in index order; entries 2000 to 2999 at most once, in any order.
Default_Texts_File Parse_Default_Texts(QByteArrayView data);

// The built-in defaults, unread.
QByteArrayView Built_In_Default_Texts();

// The 1000 English defaults of entries 2000 to 2999 in index order.
const QStringList& Default_Extended_Texts();

// The 1200 English default texts in index order.
const QStringList& Default_Texts();

// Empties the table, appends the 1200 defaults and sets Lang_Count to 1200;
// the extended range gets its English defaults.
void Set_Default_Texts(ProgramState& state);

} // namespace lw
