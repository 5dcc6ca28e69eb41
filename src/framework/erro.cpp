/*
 * Turns a caught exception into what the user sees. Translate takes the raw text; if it contains
 * "CTB_ONLINE", the inconsistencies are recorded, shown in a grid form and cleared, otherwise a
 * database function is asked for a friendlier text and the message box shows it. The box keeps the
 * raw text beside the displayed one, so that both can be copied together. When the dialog service
 * reports an unattended run, each route hands its text to that service instead of opening a modal
 * window.
 */
#include "src/framework/erro.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "src/common/rotinas_globais.h"
#include "src/framework/relatorio_inconsistencia.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <QVBoxLayout>

namespace quira::framework {

// Starts null, and the TF_Erro constructor does not set it; whoever creates the box for shared use
// must assign it.
TF_Erro *F_Erro = nullptr;

namespace {

// The placeholder :1 is bound in Translate under the name "1", and the alias mensagem is the
// column read back there, so the three must change together.
const char *const kSqlMensagem = "select quira.pkg_erro.mensagem_erro(:1) mensagem from dual";
const char *const kSqlGrava = "BEGIN  QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
// The DELETE has no WHERE clause: it removes every row the session can see, so the rows must have
// been shown before this block runs.
const char *const kSqlZera = "BEGIN  QUIRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                             "QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;";

// Each call builds its own query and drops it on return, so the recording and clearing blocks
// share no statement or parameters.
void execBlock(const char *sql)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.Add(QString::fromLatin1(sql));
    q.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : vcl::TForm(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    // Without a frame there is no title bar to close the box with; the button, the Fechar action
    // and Esc take its place. The window title still matters, because mostra passes it to the
    // dialog service.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setStyleSheet(QStringLiteral("TF_Erro { background: white; }"));
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    Icone = new QLabel(this);
    Icone->setObjectName(QStringLiteral("Icone"));
    const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    Icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(lado, lado));
    Icone->setAlignment(Qt::AlignTop);
    linha->addWidget(Icone, 0, Qt::AlignTop);
    Memo1 = new vcl::TMemo(QStringLiteral("Memo1"), this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("background: white;"));
    linha->addWidget(Memo1, 1);
    layout->addLayout(linha);
    SpeedButton1 = new vcl::TSpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), {}, this);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    layout->addWidget(SpeedButton1, 0, Qt::AlignRight);
    // With this policy Qt builds the memo's context menu from the actions added to it below, in
    // place of the standard editing menu.
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Copiarinformaestcnicas1 = new QAction(QStringLiteral("Copiar informações técnicas"), Memo1);
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = new QAction(QStringLiteral("Fechar"), Memo1);
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    // Limits Return to the moments when the memo itself has the focus, so the shortcut does not
    // take the key from other widgets.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Copiarinformaestcnicas1);
    Memo1->addAction(Fechar1);
    // Esc closes the box as it closes every other box the clerk meets.
    Esc1 = addMenuItem(QStringLiteral("Esc1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape));
    vcl::events(SpeedButton1).OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    vcl::events(Fechar1).OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    vcl::events(Esc1).OnClick = [this](QObject *s) { SpeedButton1Click(s); };
    vcl::events(Copiarinformaestcnicas1).OnClick = [this](QObject *s) { Copiarinformaestcnicas1Click(s); };
    // Any change of text resizes the box, so mostra only has to set the memo's text before showing
    // it.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { ajustaAoTexto(); });
    // The signal fires only on a change, so the still empty box needs this first call to get a
    // size.
    ajustaAoTexto();
}

// The box takes the size of its message: as wide as its longest line (within bounds,
// longer lines wrap) and as tall as its lines, with no empty expanse under a short one.
void TF_Erro::ajustaAoTexto()
{
    constexpr int kLarguraMinima = 240;
    constexpr int kLarguraMaxima = 560;
    const QFontMetrics medida(Memo1->font());
    const QString texto = Memo1->toPlainText();
    // Stays 0 for an empty text, which the clamp below then raises to the minimum width.
    int larguraTexto = 0;
    for (const QString &l : texto.split(QLatin1Char('\n')))
        larguraTexto = std::max(larguraTexto, medida.horizontalAdvance(l));
    // Both side margins plus 4 pixels. With a document margin of 4 this is 12: a longest line of
    // 100 pixels gives 112, raised to 240, while one of 700 gives 712, cut to 560 and wrapped.
    const int margens = 2 * static_cast<int>(Memo1->document()->documentMargin()) + 4;
    const int largura = std::clamp(larguraTexto + margens, kLarguraMinima, kLarguraMaxima);
    // The memo wraps a little short of its width (its cursor's room): measured narrower,
    // and a few pixels taller, no line is cut off nor a scroll bar called for.
    constexpr int kFolga = 6;
    // The height of 100000 is only a bound large enough not to limit the text; the rectangle
    // returned has the height the wrapped lines need. At the full 560 width and margens of 12,
    // lines wrap at 542. An empty text is measured as one blank.
    const QRect caixa = medida.boundingRect(QRect(0, 0, largura - margens - kFolga, 100000), Qt::TextWordWrap,
                                            texto.isEmpty() ? QStringLiteral(" ") : texto);
    // The memo is never lower than one line of text. Its size is fixed first because adjustSize
    // then fits the form around it.
    Memo1->setFixedSize(largura, std::max(caixa.height(), medida.lineSpacing()) + margens + kFolga);
    adjustSize();
}

void TF_Erro::SpeedButton1Click(QObject *) { setModalResult(vcl::mrOk); }

// For a displayed text A and a raw text B the result is the first heading, A, an empty line, the
// second heading and B, each ended by CR LF, the last one included.
QString TF_Erro::informacoesTecnicas() const
{
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject *) { QApplication::clipboard()->setText(informacoesTecnicas()); }

void TF_Erro::mostra(const QString &mensagem, const QString &texto)
{
    // Must be set before the box opens, since the copy action reads it while ShowModal is still
    // running.
    sMensagemTecnica = mensagem;
    Memo1->setPlainText(texto);
    // Leaves before ShowModal, which would otherwise wait for a click that nobody is there to
    // make.
    if (vcl::dialogService().unattended()) {
        vcl::dialogService().message({windowTitle(), texto, vcl::MsgType::Error, vcl::mbOK});
        return;
    }
    ShowModal();
}

namespace {

// One line an inconsistency, for a run nobody watches.
QString listaInconsistencias(db::TQuery &q)
{
    // First rewinds the query, so its position on entry does not matter; on return it stands at
    // the end. An empty result gives an empty string.
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList campos;
        for (const char *nome : {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"})
            campos << q.FieldByName(QString::fromLatin1(nome))->AsString();
        linhas << campos.join(QStringLiteral(" | "));
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

// Returns true only if there were rows to show. The order is fixed: record, read, show, then
// clear, because the screen reads the same table that kSqlZera empties.
bool TF_Erro::mostraInconsistencias()
{
    execBlock(kSqlGrava);
    bool shown = false;
    try {
        // Lives only inside the try block, so the form and its query are gone before either call
        // that clears the table.
        TF_ProcessarContabilizacaoInconsistencia screen;
        // Closing first makes Open run the SELECT now, after the recording block has filled the
        // table.
        screen.Q_Inconsistencia.Close();
        screen.Q_Inconsistencia.Open();
        if (!screen.Q_Inconsistencia.IsEmpty()) {
            if (vcl::dialogService().unattended())
                vcl::dialogService().message(
                    {screen.windowTitle(), listaInconsistencias(screen.Q_Inconsistencia), vcl::MsgType::Error, vcl::mbOK});
            else
                screen.ShowModal();
            shown = true;
        }
    } catch (...) {
        // The table is cleared on failure too, so rows of this posting do not turn up with the
        // next one. The rethrow then lets Translate fall back to the plain message.
        execBlock(kSqlZera);
        throw;
    }
    execBlock(kSqlZera);
    return shown;
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    const QString mensagem = vcl::errorMessage(E);
    if (mensagem.contains(QStringLiteral("CTB_ONLINE"))) {
        // With no inconsistency to show, or when they cannot be read, the user still
        // learns what went wrong.
        bool shown = false;
        // An exception skips the assignment, so shown stays false and the raw message is displayed
        // below.
        try {
            shown = mostraInconsistencias();
        } catch (...) {
        }
        if (!shown)
            mostra(mensagem, mensagem);
        return;
    }
    QString texto;
    try {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.Add(QString::fromLatin1(kSqlMensagem));
        // The raw text travels as a parameter, so quotes inside it cannot break the statement.
        q.ParamByName(QStringLiteral("1"))->SetAsString(mensagem);
        q.Open();
        texto = q.FieldByName(QStringLiteral("mensagem"))->AsString();
    } catch (...) {
        // Empty is the signal for the fallback below, so a database that cannot answer still
        // leaves the user with the original message.
        texto.clear();
    }
    // A failed or empty translation shows the message itself.
    mostra(mensagem, texto.trimmed().isEmpty() ? mensagem : texto);
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(QStringLiteral("Data_Base"))
{
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    B_Imprime = new vcl::TSpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                      QStringLiteral("Imprimir o relatório"), ToolBar1);
    Q_Inconsistencia.Name = QStringLiteral("Q_Inconsistencia");
    // The alias holds the first 250 characters of DESCRICAO_ERRO; the grid and
    // listaInconsistencias both read DESCRICAO, so the name must stay the same in all three.
    Q_Inconsistencia.SQL.Add(QStringLiteral("SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO"));
    Q_Inconsistencia.SQL.Add(QStringLiteral("  FROM QUIRA_FIS.INCONSISTENCIA_CONTABILIZACAO I"));
    Q_Inconsistencia.SQL.Add(QStringLiteral(" ORDER BY I.DATA, I.ESPECIE"));
    DS_Inconsistencia.SetDataSet(&Q_Inconsistencia);
    new QVBoxLayout(Client);
    cxGrid1 = new vcl::TDBGrid(QStringLiteral("cxGrid1"), Client);
    cxGrid1->setReadOnly(true);
    cxGrid1->setColumns({{"CODIGO_EMPRESA", QStringLiteral("Empresa")},
                         {"DATA", QStringLiteral("Data")},
                         {"CHAVE", QStringLiteral("Chave")},
                         {"ESPECIE", QStringLiteral("Espécie")},
                         {"DOCUMENTO", QStringLiteral("Documento")},
                         {"DESCRICAO", QStringLiteral("Descrição")}});
    cxGrid1->setDataSource(&DS_Inconsistencia);
    cxGrid1->setFooterCount(QStringLiteral("Total:"));
    // The report header: the company and the day of the failed posting as the server
    // sees them (one reading, so both ends of the period are the same day).
    sEmpresaContabil = common::NomeEmpresa(common::EmpresaAtual());
    const QString dia = common::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = dia + QStringLiteral(" a ") + dia;
    // Relatorio is declared after Q_Inconsistencia in the class, so it is destroyed before the
    // query it was built on.
    Relatorio = std::make_unique<RelatorioInconsistencia>(Q_Inconsistencia);
    Relatorio->BeforePrint = [this] { RelatorioBeforePrint(this); };
    vcl::events(B_Imprime).OnClick = [this](QObject *s) { B_ImprimeClick(s); };
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *) { Relatorio->Print(); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject *)
{
    Relatorio->pplbEmpresa->caption = sEmpresaContabil;
    Relatorio->pplbPeriodo->caption = sPeriodoContabil;
}

// The grid is a child widget, which Qt deletes only in the base class destructor, after the data
// source and query members are gone. Detaching it here, while they still exist, keeps it from
// holding a dead data source.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    cxGrid1->setDataSource(nullptr);
}

} // namespace quira::framework
