/*
 * Builds the base print dialog and puts a re-entry guard around its two report buttons. The
 * constructor creates the controls, binds the click handlers and then calls FormCreate, which
 * moves the two report handlers aside and hangs wrappers on the buttons instead. A click runs from
 * the wrapper through runGuarded to the virtual B_VisualizaClick or B_ImprimeClick, with
 * BotaoClicado as the flag both buttons share.
 */
#include "src/framework/print_form.h"

#include "platform/vcl/control_events.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/form_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopeGuard>

namespace quira::framework {

TF_Print_Form::TF_Print_Form(QWidget *parent) : vcl::TForm(parent), m_frame(this)
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    keyPreview = true;
    ToolBar1 = m_frame.ToolBar1;
    Client = m_frame.Client;
    B_Visualiza = new vcl::TSpeedButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                        QStringLiteral("Exibe o relatório no vídeo"), ToolBar1);
    B_Imprime = new vcl::TSpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                      QStringLiteral("Imprime o relatório"), ToolBar1);
    auto *divider = new QFrame(ToolBar1);
    divider->setFrameShape(QFrame::VLine);
    vcl::placeControl(divider, {}, ToolBar1);
    B_Sair = new vcl::TSpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha a tela"),
                                   ToolBar1);

    Visualiza1 = addMenuItem(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"),
                             QKeySequence(Qt::CTRL | Qt::Key_L));
    Imprime1 = addMenuItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    addMenuSeparator(QStringLiteral("N1"));
    Sair1 = addMenuItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));

    // The bindings of the stored form; FormCreate then wraps the two report buttons.
    vcl::events(B_Visualiza).OnClick = [this](QObject *s) { B_VisualizaClick(s); };
    vcl::events(B_Imprime).OnClick = [this](QObject *s) { B_ImprimeClick(s); };
    vcl::events(B_Sair).OnClick = [this](QObject *s) { B_SairClick(s); };
    OnKeyPress = [this](QObject *s, QChar &key) { FormKeyPress(s, key); };
    OnShow = [this](QObject *s) { FormShow(s); };
    // Must come after the bindings, because FormCreate takes over whatever OnClick holds. Called
    // from a constructor, it runs this class's version even when a descendant overrides it.
    FormCreate(this);
}

void TF_Print_Form::FormCreate(QObject *)
{
    // Let the screen paint before the descendant's set-up asks the database.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Run this once per form: a second pass would store the wrappers themselves, and a click would
    // then meet its own BotaoClicado and stop before the report.
    EventoVisualizaFilho = vcl::events(B_Visualiza).OnClick.take();
    EventoImprimeFilho = vcl::events(B_Imprime).OnClick.take();
    vcl::events(B_Visualiza).OnClick = [this](QObject *s) { VisualizaProtegido(s); };
    vcl::events(B_Imprime).OnClick = [this](QObject *s) { ImprimeProtegido(s); };
    BotaoClicado = false;
}

void TF_Print_Form::VisualizaProtegido(QObject *sender) { runGuarded(EventoVisualizaFilho, sender); }

void TF_Print_Form::ImprimeProtegido(QObject *sender) { runGuarded(EventoImprimeFilho, sender); }

void TF_Print_Form::runGuarded(const vcl::NotifyEvent &handler, QObject *sender)
{
    // The focused field's exit check runs first; a refusal ends the click here.
    vcl::clearActiveControl(this);
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Clears the flag also when the handler throws, so a failed report does not leave both buttons
    // dead.
    const auto reset = qScopeGuard([this] { BotaoClicado = false; });
    handler(sender);
}

void TF_Print_Form::FormShow(QObject *)
{
    // The permission is looked up under the object name at show time, so a descendant that renames
    // itself is checked under its own name.
    const bool allowed = common::TemPermissao(QStringLiteral("print"), objectName());
    B_Imprime->setEnabled(allowed);
    B_Visualiza->setEnabled(allowed);
}

void TF_Print_Form::B_ConfiguraClick(QObject *) { PrintDialog1.Execute(this); }

void TF_Print_Form::B_SairClick(QObject *) { Close(); }

void TF_Print_Form::FormKeyPress(QObject *, QChar &key)
{
    // The key is blanked only when handleEnter reports that it dealt with the Enter; otherwise it
    // passes on unchanged.
    if (key == vcl::kKeyEnter && handleEnter(this, ExemptGrid))
        key = QChar();
}

// Empty in the base. The bound lambdas call it virtually at click time, so an override runs
// without rebinding the button.
void TF_Print_Form::B_VisualizaClick(QObject *) {}

void TF_Print_Form::B_ImprimeClick(QObject *) {}

} // namespace quira::framework
