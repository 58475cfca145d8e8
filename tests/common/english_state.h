#pragma once
// The program state of a program that found no language file: the built-in
// English texts of both ranges. Tests compare against these, never against
// English texts restated in a fixture.

#include "base/program_state.h"
#include "lang/language_table.h"

namespace lw::test {

inline ProgramState English_State()
{
    ProgramState state;
    Set_Default_Texts(state);
    return state;
}

} // namespace lw::test
