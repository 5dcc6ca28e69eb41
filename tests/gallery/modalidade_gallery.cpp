// The gallery's pages of the payment-modality screen: one picture of each bank page and
// of the sub-pages of the banks that hold most kinds of payment, each on a new row of the
// demo title paid by boleto, as a person fills it: the paying bank entered, the form of
// payment chosen from the bank's list, the payee's document where the page asks for it
// and, on a boleto page, the title's bar code read in.

#include "tests/support/module_dialogs.h"
#include "tests/gallery/demo_database.h"
#include "tests/gallery/gallery.h"
#include "tests/gallery/picture.h"
#include "tests/support/titulo_modalidade.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/page_control.h"
#include "src/modality/listas_lancamento.h"
#include "src/modality/membros_modalidade.h"
#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTextStream>

namespace host::gallery {

namespace {

using quira::modality::PaginaBanco;
using quira::modality::TF_Titulo_Pagar_Detalhe_Modalidade;

constexpr int kTituloBoleto = 60;
// The demo title's boleto (the worked example of Itaú's manual, R$ 123,45).
const QString kCodigoDoTitulo = QStringLiteral("34196166700000123451101234567880057123457000");

// "TabBradescoCNAB240" gives "bradesco_cnab240", "TbSSicoob" "sicoob".
QString nomeDaPagina(const PaginaBanco &p)
{
    QString nome = QString::fromLatin1(p.aba);
    for (const char *prefixo : {"TbS", "Tab", "tab"})
        if (nome.startsWith(QLatin1String(prefixo))) {
            nome.remove(0, int(qstrlen(prefixo)));
            break;
        }
    nome = nome.toLower();
    nome.replace(QLatin1String("cnab240"), QLatin1String("_cnab240"));
    return QStringLiteral("modalidade_") + nome;
}

// The description the bank's list gives a code, as choosing it stores it in the row: the
// page's fixed list, or the bank's lookup in the database.
QString descricao(int banco, bool cnab240, const QString &codigo)
{
    using namespace quira::modality;
    using Lista = const std::vector<construcao::Lancamento> &(*)();
    const struct {
        int banco;
        bool cnab240;
        Lista lista;
    } kListas[] = {{1, false, LancamentosBrasil},         {33, false, LancamentosSantander},
                   {237, false, LancamentosBradescoPagfor}, {237, true, LancamentosBradescoCnab240},
                   {341, false, LancamentosItau},          {356, false, LancamentosReal},
                   {399, false, LancamentosHsbc},          {409, false, LancamentosUnibanco},
                   {745, false, LancamentosCitibank}};
    for (const auto &l : kListas) {
        if (l.banco != banco || l.cnab240 != cnab240)
            continue;
        for (const auto &lancamento : l.lista())
            if (codigo == QLatin1String(lancamento.codigo))
                return QString::fromUtf8(lancamento.descricao);
        return {};
    }
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT DESCRICAO_MODALIDADE FROM QUIRA_FIN.MODALIDADE_PAGAMENTO_BANCO"
                                 " WHERE CODIGO_BANCO = :banco AND MODALIDADE_PAGAMENTO = :codigo"));
    q.ParamByName(QStringLiteral("banco"))->SetAsInteger(banco);
    q.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

// The code of paying another bank's boleto on the bank's list: 31, Safra's COB, or the
// first of its boleto page's codes that the list holds (Citibank's 081).
QString codigoBoleto(int banco, bool cnab240)
{
    const auto *pagina = quira::modality::PaginaBoletoDoBanco(banco, cnab240);
    QStringList codigos{QStringLiteral("31"), QStringLiteral("COB")};
    if (pagina)
        codigos << pagina->modalidades;
    for (const QString &codigo : codigos)
        if (!descricao(banco, cnab240, codigo).isEmpty())
            return codigo;
    return codigos.first();
}

void leiauteBradesco(bool cnab240)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("UPDATE QUIRA_FIN.BANCO SET LEIAUTE_PAGFOR = :leiaute WHERE CODIGO_BANCO = 237"));
    q.ParamByName(QStringLiteral("leiaute"))->SetAsString(cnab240 ? QStringLiteral("CNAB 240") : QStringLiteral("CNAB 500"));
    q.ExecSQL();
}

db::TField *campo(TF_Titulo_Pagar_Detalhe_Modalidade &tela, const char *nome)
{
    return tela.MainTable->FieldByName(QString::fromLatin1(nome));
}

// What a person does on the new row: the paying bank typed and left, the form of payment
// chosen from the bank's list.
void escolhe(TF_Titulo_Pagar_Detalhe_Modalidade &tela, int banco, bool cnab240, const QString &codigo)
{
    if (banco == 237)
        leiauteBradesco(cnab240);
    tela.DBEdit2->setFocus();
    campo(tela, "CODIGO_BANCO_MODALIDADE")->SetValue(banco);
    tela.DBEdit2Exit(tela.DBEdit2);
    campo(tela, "MODALIDADE_PAGAMENTO")->SetAsString(codigo);
    campo(tela, "DESCRICAO_MODALIDADE")->SetAsString(descricao(banco, cnab240, codigo));
    tela.MostraTabModalidade();
}

// The payee is the title's supplier, a company: where the page leaves its name or its
// document for the person to type, they are typed, with the kind of person they are.
void favorecido(TF_Titulo_Pagar_Detalhe_Modalidade &tela, db::TDataSet &titulo)
{
    db::TField *nome = campo(tela, "RAZAO_SOCIAL_FAVORECIDO");
    db::TField *documento = campo(tela, "CNPJ_CPF_FAVORECIDO");
    if (nome->AsString().trimmed().isEmpty())
        nome->SetAsString(titulo.FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))->AsString());
    if (documento->AsString().trimmed().isEmpty())
        documento->SetAsString(titulo.FieldByName(QStringLiteral("CGC_FORNECEDOR"))->AsString());
    campo(tela, "TIPO_PESSOA_FAVORECIDO")
        ->SetAsString(titulo.FieldByName(QStringLiteral("TIPO_PESSOA_FORNECEDOR"))->AsString());
}

// On a boleto page the title's bar code, read into the page's edit as the scanner types
// it, cut into the grid of the layout's fields.
void codigoDeBarras(TF_Titulo_Pagar_Detalhe_Modalidade &tela, int banco, bool cnab240)
{
    const auto *pagina = quira::modality::PaginaBoletoDoBanco(banco, cnab240);
    auto *edit = pagina ? tela.controle<QLineEdit>(QString::fromLatin1(pagina->codBar)) : nullptr;
    if (!edit || !edit->isVisibleTo(&tela) || edit->isReadOnly())
        return;
    // The title's bank, left as a person leaves it, brings its bar-code layout.
    if (auto *banco = tela.controle(QString::fromLatin1(pagina->bancoForn))) {
        banco->setFocus();
        vcl::guarded(banco, [banco] { vcl::events(banco).runExit(); });
    }
    edit->setFocus();
    edit->setText(kCodigoDoTitulo);
    vcl::guarded(edit, [&tela] { tela.SetarCodBarraBoleto(); });
}

// The screen with the page's list of forms of payment open, as a person opens it to
// choose one.
QImage comListaAberta(TF_Titulo_Pagar_Detalhe_Modalidade &tela, const PaginaBanco &p)
{
    auto *lista = tela.controle<QComboBox>(QString::fromLatin1(p.lista));
    if (!lista)
        return picture(&tela);
    settle();
    QImage image = tela.grab().toImage();
    // Dropped below the box, its first entries showing, rather than laid over the page
    // around the chosen one.
    const QString estilo = lista->styleSheet();
    lista->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    lista->setMaxVisibleItems(16);
    lista->showPopup();
    settle();
    QWidget *aberta = lista->view()->window();
    QPainter painter(&image);
    painter.drawPixmap(tela.mapFromGlobal(aberta->mapToGlobal(QPoint())), aberta->grab());
    painter.end();
    lista->hidePopup();
    lista->setStyleSheet(estilo);
    settle();
    return withTitleBar(&tela, image);
}

// One picture of the screen on a new row, after `preenche`.
bool naNovaLinha(quira::test::TituloModalidade &dados, TF_Titulo_Pagar_Detalhe_Modalidade &tela,
                 const std::function<void()> &preenche, const std::function<bool()> &fotografa)
{
    bool ok = false;
    dados.naNovaLinha(tela, [&] {
        preenche();
        settle();
        ok = fotografa();
    });
    return ok;
}

// The banks whose pages hold most kinds of payment: each page's list open, and their
// sub-pages each shown by a code that chooses it.
bool temSubPaginas(int banco, bool cnab240)
{
    return banco == 1 || banco == 341 || banco == 748 || (banco == 237 && cnab240);
}

bool paginas(quira::test::TituloModalidade &dados, TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QDir &dir)
{
    bool ok = true;
    for (const PaginaBanco &p : quira::modality::PaginasBanco()) {
        const bool cnab240 = p.leiaute == 1;
        const bool lista = temSubPaginas(p.banco, cnab240);
        ok &= naNovaLinha(
            dados, tela,
            [&] {
                escolhe(tela, p.banco, cnab240, codigoBoleto(p.banco, cnab240));
                favorecido(tela, dados.Q_TituloPagar);
                if (!lista)
                    codigoDeBarras(tela, p.banco, cnab240);
            },
            [&] {
                return lista ? saveImage(comListaAberta(tela, p), dir, nomeDaPagina(p))
                             : snapshot(&tela, dir, nomeDaPagina(p));
            });
    }
    return ok;
}

struct SubPagina {
    int banco;
    bool cnab240;
    const char *arquivo;
    const char *aba;
    const char *codigo;
};

const SubPagina kSubPaginas[] = {
    {1, false, "brasil_credito", "TabCreditoCCBB", "01"},
    {1, false, "brasil_boleto", "TabDupBancariaBB", "31"},
    {1, false, "brasil_tributo", "TabTributoBB", "16"},
    {341, false, "itau_credito", "TabCreditoCCItau", "01"},
    {341, false, "itau_boleto", "TabDupBancariaItau", "31"},
    {341, false, "itau_tributo", "TabTributoItau", "16"},
    {341, false, "itau_ipva", "TabIpvaItau", "25"},
    {341, false, "itau_pix", "tbPIX", "45"},
    {237, true, "bradesco_cnab240_credito", "TabCreditoCCBradesco", "01"},
    {237, true, "bradesco_cnab240_boleto", "TabDupBancariaBradesco", "31"},
    {237, true, "bradesco_cnab240_tributo", "TabTributoBradesco", "16"},
    {237, true, "bradesco_cnab240_ipva", "TabIpvaBradeco", "25"},
    {237, true, "bradesco_cnab240_contas_tributos", "TabContasTributosComCodigoBarras", "11"},
    {237, true, "bradesco_cnab240_pix", "TabPix", "45"},
    {748, false, "sicredi_credito", "TbSCreditoCCSicredi", "01"},
    {748, false, "sicredi_boleto", "TbSDupBancariaSicredi", "31"},
    {748, false, "sicredi_contas_tributos", "TbSContasTributosComCodigoBarrasSicredi", "11"},
    {748, false, "sicredi_tributo", "TbSTributoSicredi", "16"},
    // The pages fed by the bank's lookups: a code as the bank's list holds it.
    {41, false, "banrisul_credito_pix", "tabBanrisulContaCorrente", "45"},
    {422, false, "safra_credito", "tabSafraContaCorrente", "TED"},
    {637, false, "sofisa_pix", "tabSofisaPIX", "45"},
};

bool subPaginas(quira::test::TituloModalidade &dados, TF_Titulo_Pagar_Detalhe_Modalidade &tela, const QDir &dir)
{
    bool ok = true;
    for (const SubPagina &s : kSubPaginas) {
        const QString codigo = QString::fromLatin1(s.codigo);
        ok &= naNovaLinha(
            dados, tela,
            [&] {
                escolhe(tela, s.banco, s.cnab240, codigo);
                favorecido(tela, dados.Q_TituloPagar);
                if (auto *aba = tela.controle<vcl::TTabSheet>(QString::fromLatin1(s.aba)))
                    aba->PageControl()->setActivePage(aba);
                if (codigo == QLatin1String("31"))
                    codigoDeBarras(tela, s.banco, s.cnab240);
            },
            [&] { return snapshot(&tela, dir, QStringLiteral("modalidade_") + QString::fromLatin1(s.arquivo)); });
    }
    return ok;
}

} // namespace

bool modalityScreens(const QDir &dir)
{
    DemoDatabase demo(QStringLiteral("Data_Base"));
    quira::test::ModuleDialogs dialogos;
    quira::test::TituloModalidade dados;
    if (!dados.abre(kTituloBoleto)) {
        QTextStream(stdout) << "falhou: título " << kTituloBoleto << " ausente\n";
        return false;
    }
    TF_Titulo_Pagar_Detalhe_Modalidade tela(&dados.Q_TituloPagar);
    bool ok = paginas(dados, tela, dir);
    ok &= subPaginas(dados, tela, dir);
    return ok;
}

} // namespace host::gallery
