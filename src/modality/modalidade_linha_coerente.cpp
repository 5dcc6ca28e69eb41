// What keeps a row from saying two things: the checks a row passes on this screen before
// it is posted (the Pix key by its kind, a slip's code and bank), the parts of a slip
// forgotten once the row is paid another way, and the names beside a boleto page's bank
// and bar-code type, which belong to the row shown and to no earlier one.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/boleto_coerente.h"
#include "src/modality/chave_pix.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/modalidade_interno.h"

#include "platform/db/query.h"
#include "platform/rtl/abort.h"
#include "platform/rtl/currency.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/page_control.h"

#include <QLabel>
#include <QLineEdit>

namespace quira::modality {

namespace {

QString nomeControle(const char *s) { return QString::fromUtf8(s); }

// The key memo of each paying bank's Pix page, where a refused key sends the focus.
struct MemoChave {
    int banco;
    const char *memo;
};
const MemoChave kMemosChave[] = {
    {341, "memoChave"}, {237, "DBM_chave_pix"}, {637, "edt_Sofisa_chave_pix"}, {41, "edt_Banrisul_chave_pix"}};

const char *const kSqlNomeTipoCodBar =
    "SELECT DESCRICAO FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND CODIGO_BANCO = :codigo_banco";

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaLinhaParaGravar()
{
    if (!emEdicao())
        return;
    verificaValorDaLinha();
    verificaChaveDaLinha();
    verificaBoletoDaLinha();
    verificaTipoServicoDaLinha();
    verificaPeriodoDaLinha();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaValorDaLinha()
{
    // A row worth nothing instructs the bank to pay nothing: no bank takes such an item,
    // and the title would look covered by it.
    db::TField *valor = campo(QStringLiteral("VALOR"));
    if (!valor || (!valor->IsNull() && valor->AsCurrency().rounded(2, rtl::Rounding::HalfEven) > rtl::Currency()))
        return;
    vcl::MessageDlg(QStringLiteral("O valor a pagar deve ser maior que zero!"), vcl::MsgType::Warning, vcl::mbOK);
    interno::foca(EditValorDaPagina());
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaChaveDaLinha()
{
    if (Modalidade() != QLatin1String("45"))
        return;
    db::TField *tipo = campo(QStringLiteral("TIPO_CHAVE"));
    db::TField *chave = campo(QStringLiteral("CHAVE_PIX"));
    if (!tipo || !chave)
        return;
    const SaidaChavePix saida = VerificaChavePix(TipoChavePixDoCodigo(tipo->AsString()), chave->AsString());
    if (saida.recusa.isEmpty()) {
        // A key that reached the row another way than through its memo is kept as the
        // memo would have kept it.
        if (saida.chave != chave->AsString())
            chave->SetAsString(saida.chave);
        return;
    }
    vcl::MessageDlg(saida.recusa, vcl::MsgType::Error, vcl::mbOK);
    for (const MemoChave &m : kMemosChave)
        if (m.banco == bancoModalidade())
            interno::foca(controle(nomeControle(m.memo)));
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::verificaBoletoDaLinha()
{
    const PaginaBoleto *p = paginaBoletoAtual();
    if (!p || !ModalidadeDeBoleto(p->modalidades, Modalidade()))
        return;
    BoletoDaLinha b;
    const QString digitado = codigoDoEdit(*p);
    if (!digitado.isEmpty() && digitado != QLatin1String("!"))
        (digitado == m_ultimoCorte.first ? b.codigo : b.pendente) = digitado;
    if (b.codigo.isEmpty() && b.pendente.isEmpty())
        if (db::TField *f = campo(QStringLiteral("CODIGO_BARRA_BOLETO")))
            b.codigo = f->AsString().trimmed();
    b.partesCortadas = TemCorteBoleto(*MainTable);
    b.bancoCortado = campo(QStringLiteral("CODIGO_BANCO"))->Value();
    b.bancoInformado = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->Value();
    const RecusaBoleto recusa = RecusaBoletoDaLinha(b);
    if (!recusa)
        return;
    vcl::MessageDlg(recusa.texto, vcl::MsgType::Warning, vcl::mbOK);
    if (auto *aba = controle<vcl::TTabSheet>(nomeControle(p->aba)))
        aba->PageControl()->setActivePage(aba);
    interno::foca(controle(nomeControle(recusa.foco == RecusaBoleto::Banco ? p->bancoForn : p->codBar)));
    rtl::Abort();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::esqueceBoletoDeOutraModalidade()
{
    const PaginaBoleto *p = paginaBoletoAtual();
    auto *aba = p ? controle<vcl::TTabSheet>(nomeControle(p->aba)) : nullptr;
    const bool mostrado = aba && aba->TabVisible();
    const bool deixouBoleto = Modalidade() != m_modalidadeMostrada && m_boletoNaModalidade && !mostrado;
    m_modalidadeMostrada = Modalidade();
    m_boletoNaModalidade = mostrado;
    if (!deixouBoleto || !emEdicao())
        return;
    // The slip this row was to pay is no longer paid: its parts, its layout and its code
    // go, unless the page pays the code itself as a bill.
    LimpaCorteBoleto(*MainTable);
    poeCampo("ID_TIPO_CODBAR", QVariant());
    const PaginaContasTributos *contas = paginaContasAtual();
    auto *abaContas = contas ? controle<vcl::TTabSheet>(nomeControle(contas->aba)) : nullptr;
    if (!abaContas || !abaContas->TabVisible()) {
        poeCampo("CODIGO_BARRA_BOLETO", QVariant());
        poeCampo("LINHA_DIGITAVEL_BOLETO", QVariant());
    }
    if (auto *edit = controle<QLineEdit>(nomeControle(p->codBar)))
        edit->clear();
    if (auto *rotulo = controle<QLabel>(nomeControle(p->rotuloTipo)))
        rotulo->clear();
    m_ultimoCorte = {};
    Q_Grid.Close();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraNomesDaLinha()
{
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    db::TField *tipo = campo(QStringLiteral("ID_TIPO_CODBAR"));
    const QString nomeBanco = banco && !interno::vazio(banco) ? interno::nomeBanco(banco->Value()).toString() : QString();
    QString nomeTipo;
    if (tipo && !interno::vazio(tipo) && banco && !interno::vazio(banco)) {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromLatin1(kSqlNomeTipoCodBar));
        q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetValue(tipo->Value());
        q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco->Value());
        q.Open();
        nomeTipo = q.IsEmpty() ? QString() : q.Fields[0]->AsString();
    }
    for (const PaginaBoleto &p : PaginasBoleto()) {
        if (auto *rotulo = controle<QLabel>(nomeControle(p.rotuloBanco)))
            rotulo->setText(nomeBanco);
        if (auto *rotulo = controle<QLabel>(nomeControle(p.rotuloTipo)))
            rotulo->setText(nomeTipo);
    }
}

} // namespace quira::modality
