/*
 * Asks for a name and passes it to Create_Configuration. A result of 0 closes the dialog as
 * accepted. Any other result is the index of a language text, which is shown as an error while the
 * dialog stays open so the name can be corrected.
 */
#include "shell/new_project_dialog.h"

#include "base/messages.h"
#include "shell/projects.h"
#include "widgets/dialog_frame.h"
#include "widgets/button_pictures.h"
#include "widgets/flat_button.h"
#include "widgets/look.h"
#include "widgets/small_widgets.h"

#include <QLineEdit>

namespace lw {

// The button texts come from Set_Lang, which needs Btn_OK and Btn_Cancel to exist already, so it
// runs last.
TFNew_Project::TFNew_Project(ProgramState& state, Messages& messages, QWidget* parent)
    : QDialog(parent, Dialog_Window_Flags())
    , m_state(state)
    , m_messages(messages)
{
    Set_Up_Dialog(this, "FNew_Project", QSize(331, 162));
    m_title = Add_Title_Panel(this, m_state.SW_Code);
    L_Name = Make_Label(this, "L_Name", 16, 70);

    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94, 297, 21);

    const OK_Cancel_Pair pair = Make_OK_Cancel(Add_Button_Panel(this), QRect(85, 6, 110, 28), QRect(203, 6, 110, 28));
    Btn_OK = pair.OK;
    Btn_Cancel = pair.Cancel;

    // Enter in the name box acts as OK; every other key is typed normally.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_OK, &Flat_Button::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &Flat_Button::clicked, this, &TFNew_Project::reject);

    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    setWindowTitle(m_state.Text(25));
    Set_Label_Text(m_title->L_SW_Desc, m_state.Text(26));
    Set_Label_Text(L_Name, m_state.Text(27));
    Btn_OK->setText(m_state.Text(28));
    Btn_Cancel->setText(m_state.Text(29));
}

int TFNew_Project::Open()
{
    FormShow();
    Center_On_Screen(this);
    return exec();
}

void TFNew_Project::FormShow()
{
    // Each opening starts with an empty name and the cursor in the box.
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick()
{
    // The name is passed on as typed, and Create_Configuration alone decides whether it is
    // refused.
    const int refusal = Create_Configuration(m_state, E_New_Proj->text());
    if (refusal != 0) {
        m_messages.Error(m_state.Text(refusal));
        return;
    }
    accept();
}

} // namespace lw
