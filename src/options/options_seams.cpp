/*
 * Fills each seam of an options dialog left empty with its default: the version query, the
 * download page link, the desktop's browser and the language table loader.
 */
#include "options/options_seams.h"

#include "lang/language_file.h"
#include "options/version_check.h"

#include <QDesktopServices>

namespace lw {

Options_Seams With_Defaults(Options_Seams seams)
{
    if (!seams.Check_Version)
        seams.Check_Version = [] { return Check_Version(); };
    // An empty text, not a null function, marks the link seam as unset.
    if (seams.Download_Link.isEmpty())
        seams.Download_Link = Download_Page_Link();
    if (!seams.Open_Url)
        seams.Open_Url = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!seams.Load_Language)
        seams.Load_Language = Load_Language_Table;
    return seams;
}

} // namespace lw
