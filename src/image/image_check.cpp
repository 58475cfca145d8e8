/*
 * Check_Project vets a project before its image is compiled. It loads the ParGen values and checks
 * them, then reads the KNX access file into a fresh table and checks that, and on request checks
 * the compiled rows as well. It stops at the first failure. Stop is set to File when a file cannot
 * be read, with the reader's error text, and to Check when data is refused; Failed then builds the
 * message. The ParGen_Not_Rooted flag is set by Load_ParGen and stays on the returned check.
 */
#include "image/image_check.h"

#include "comm_settings/comm_check.h"
#include "comm_settings/pargen_file.h"
#include "knx_access/knx_access_file.h"
#include "knx_access/knx_check.h"
#include "lang/language_table.h"

namespace lw::image {

namespace {

// Works on a copy of check and returns it, so the ParGen_Not_Rooted flag already set on it travels
// with the failure.
Project_Check Failed(Project_Check check, const Check_Result& result, const ProgramState& state)
{
    check.Stop = Check_Stop::Check;
    check.Result = result;
    // A state without a language table (a caller that loaded none) gets the
    // built-in texts: a failed check always has a message.
    if (state.Lang_Strings.isEmpty()) {
        ProgramState defaults;
        Set_Default_Texts(defaults);
        check.Message = Check_Message(result, defaults);
    } else {
        check.Message = Check_Message(result, state);
    }
    // Used when the language text for the result is empty, e.g. entry 12 at row 3 gives "The data
    // check failed (entry 12, row 3)".
    if (check.Message.isEmpty())
        check.Message = QStringLiteral("The data check failed (entry %1, row %2)").arg(result.Lang_Index).arg(result.Row);
    return check;
}

} // namespace

Project_Check Check_Project(const ProgramState& state, bool compiledRows)
{
    Project_Check check;
    ParGen_Values values;
    // An absent ParGen.xml is not an error here: Load_ParGen returns an empty text and leaves
    // default values, which are then checked.
    QString error = Load_ParGen(state.File_ParGen, values, &check.ParGen_Not_Rooted);
    if (!error.isEmpty()) {
        check.Stop = Check_Stop::File;
        check.Message = error;
        return check;
    }
    // The communication settings are checked before the KNX access file is opened, so a refused
    // ParGen.xml stops the check before that file is read.
    const Check_Result comm = Controllo_Dati(values);
    if (!comm.Ok)
        return Failed(check, comm, state);

    {
        // The table lives only as long as its check.
        Text_Table table = Fresh_KNX_Table();
        const KNX_Read_Result read = Read_KNX_Access_File(state.File_KNX_Access, table);
        if (!read.Ok()) {
            check.Stop = Check_Stop::File;
            check.Message = read.error;
            return check;
        }
        const Check_Result knx = Controllo_dati(table);
        if (!knx.Ok)
            return Failed(check, knx, state);
    }
    // This check takes the file path rather than the table, so it runs after the table's block has
    // ended.
    if (compiledRows) {
        const Check_Result rows = Check_Compiled_Rows(state.File_KNX_Access);
        if (!rows.Ok)
            return Failed(check, rows, state);
    }
    // Reaching here means every requested step passed; Stop keeps the Project_Check default.
    return check;
}

} // namespace lw::image
