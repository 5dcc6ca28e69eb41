// The fixed modality lists of Real, Unibanco, Citibank, Itaú, Santander and Bradesco
// CNAB 240: the position of the picked description gives the code, each code brings the
// fields that kind of payment needs, and the bank's opening and closing steps frame it;
// then the page decision shows what the code needs. Also the lookup lists of the banks
// whose modalities come from the database, the FGTS boxes and the choice of a bank page.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/listas_lancamento.h"
#include "src/modality/modalidade_interno.h"

#include "platform/db/query.h"
#include "platform/vcl/control_events.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/dispatch.h"
#include "platform/vcl/page_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <span>

namespace quira::modality {

// What one code of a list brings.
enum Efeito : unsigned {
    // The bits combine freely within a row. efeitosPosicao tests them in its own fixed order, so
    // the order of the bits here has no influence on the order of the writes.
    Nenhum = 0,
    SemContribuinte = 1u << 0,   // taxpayer type and id cleared
    SemConta = 1u << 1,          // account and its digit emptied
    SemAgenciaConta = 1u << 2,   // branch and account number fields cleared
    Receita6106 = 1u << 3,       // new row: revenue code 6106
    ReceitaBrutaZero = 1u << 4,  // new row: gross revenue 0
    ContribuinteCnpj = 1u << 5,  // TIPO_CONTRIBUINTE "1"
    ParcelaDpvat = 1u << 6,      // NUMERO_PARCELA_NOTIFICACAO "5"
    SemFilial = 1u << 7,         // the Citibank branch cleared
    // Pix by key: the key is taken from the register, and the account fields and the QR code are
    // cleared.
    PixChave = 1u << 8,
    // Pix by QR code: the account fields, the key type and the key are cleared.
    PixQrCode = 1u << 9,
    FinalidadeFgts = 1u << 10,   // new row: "98" in place of the purpose when not FGTS
    AceitaObservacao = 1u << 11, // Santander sends the remittance observation
    SomenteSantander = 1u << 12, // credit at Santander only: the bank becomes 33
};

// Insercao writes the value on a new row and leaves a stored one alone. Sempre still means within
// an edit, since ListaPosicaoChange applies no effects to a row just viewed.
enum class Quando { Sempre, Insercao };

// Declared outside the unnamed namespace because efeitosPosicao, a member of the form, takes it as
// a parameter.
struct PosicaoLista {
    const char *codigo;
    unsigned efeitos;
    // Null leaves FINALIDADE_DOC as the opening steps set it.
    const char *finalidade = nullptr;
    Quando quandoFinalidade = Quando::Sempre;
    // 0 forces no bank.
    int banco = 0; // the supplier's bank the code forces
    const char *compensacao = nullptr;
    Quando quandoCompensacao = Quando::Sempre;
};


namespace {

constexpr auto Ins = Quando::Insercao;
using Posicao = PosicaoLista;

// Rows are found by code, so their order is free. Take code 11 on a new row: the opening writes
// purpose "20", this row replaces it with "22", and FinalidadeFgts turns that into "98" when
// PAGAMENTO_FGTS is 0.
const Posicao kReal[] = {
    {"01", SemContribuinte, nullptr, Quando::Sempre, 356},
    {"02", SemConta | SemContribuinte},
    {"03", SemContribuinte},
    {"10", SemConta | SemContribuinte, nullptr, Quando::Sempre, 356},
    {"11", FinalidadeFgts, "22", Ins},
    {"16", Nenhum, "22", Ins},
    {"17", Nenhum, "22", Ins},
    {"18", Receita6106 | ReceitaBrutaZero, "22", Ins},
    {"20", Nenhum},
    {"22", Nenhum, "22", Ins},
    {"23", Nenhum, "22", Ins},
    {"24", Nenhum, "22", Ins},
    {"25", Nenhum, "22", Ins},
    {"26", Nenhum, "22"},
    {"27", ParcelaDpvat, "22"},
    {"30", Nenhum, "98"},
    {"31", SemContribuinte, "98"},
    {"41", SemContribuinte},
    {"43", SemContribuinte},
};

// Codes 05 to 07 write the purpose and the taxpayer type in any edit, while the revenue code of 05
// is for new rows. Code 02 on a new row gets bank 409, purpose "2" and compensation "5".
const Posicao kUnibanco[] = {
    {"01", SemContribuinte, "2", Ins},
    {"02", SemContribuinte, "2", Ins, 409, "5", Ins},
    {"03", SemContribuinte, "", Quando::Sempre, 409},
    {"04", SemContribuinte, "7", Ins, 409},
    {"30", SemContribuinte},
    {"31", SemContribuinte, "9"},
    {"05", ContribuinteCnpj | Receita6106, "6"},
    {"06", ContribuinteCnpj, "6"},
    {"07", ContribuinteCnpj, "6"},
};

// Codes have three digits here, and the comparison is of text, so the leading zero counts. 073 is
// the one that keeps the branch.
const Posicao kCitibank[] = {
    {"071", SemFilial}, {"072", SemFilial}, {"073", Nenhum}, {"081", SemFilial}, {"083", SemFilial},
};

// Lists just the codes with effects of their own. Another code of the bank's list finds no row,
// and still gets the opening, its code written and the closing.
const Posicao kItau[] = {
    {"02", SemAgenciaConta}, {"10", SemAgenciaConta}, {"45", PixChave}, {"47", PixQrCode},
};

// AceitaObservacao also rules the warning in fechoPosicao: a code without a row here has no such
// bit and warns when the title carries an observation.
const Posicao kSantander[] = {
    {"01", SomenteSantander | AceitaObservacao, nullptr, Quando::Sempre, 33, "000"},
    {"03", AceitaObservacao, nullptr, Quando::Sempre, 0, "700"},
    {"05", AceitaObservacao},
    {"10", SemAgenciaConta | AceitaObservacao},
    {"20", AceitaObservacao},
};

const Posicao kBradescoCnab240[] = {
    {"02", SemAgenciaConta}, {"45", PixChave}, {"47", PixQrCode},
};

// Opening steps run before the effects of the code, so what they write are defaults a row of the
// tables can replace.
enum Passo : unsigned {
    SemGps = 1u << 0,
    PessoaDoDocumento = 1u << 1,       // new row: TIPO_PESSOA_FAVORECIDO of its document, "F" without one
    ContribuinteDois = 1u << 2,   // new row: TIPO_CONTRIBUINTE 2
    SemFinalidadeCompensacao = 1u << 3,
    CompensacaoCinco = 1u << 4,   // new row: CODIGO_COMPENSACAO "5"
    RestauraBancoSantander = 1u << 5,
};

// Closing steps run after the effects and see the chosen code, which is empty when the position
// was not valid.
enum class Fecho { Nenhum, FavorecidoReal, Itau, Santander, GpsSalvoDarf };

// One bank's list: lancamentos gives the entries in the order shown, and its position is what
// turns a pick into a code; posicoes then adds the effects by code. abaPix is null for a bank with
// no Pix tab.
struct ListaDoBanco {
    const char *lista;
    const std::vector<construcao::Lancamento> &(*lancamentos)();
    std::span<const Posicao> posicoes;
    unsigned abertura;
    const char *finalidadeNaInsercao;
    Fecho fecho;
    const char *abaPix;
};

// ligaListasPosicao keeps references to these rows inside its connections, so the table must have
// static lifetime.
const ListaDoBanco kListas[] = {
    {"dbFormaLancamentoReal", LancamentosReal, kReal, SemGps | PessoaDoDocumento | ContribuinteDois, "20",
     Fecho::FavorecidoReal, nullptr},
    {"dbFormaLancamentoUnb", LancamentosUnibanco, kUnibanco, SemGps | PessoaDoDocumento | CompensacaoCinco, nullptr,
     Fecho::Nenhum, nullptr},
    {"dbFormaLancamentoCtb", LancamentosCitibank, kCitibank, SemGps | SemFinalidadeCompensacao | PessoaDoDocumento, nullptr,
     Fecho::Nenhum, nullptr},
    {"dbFormaLancamentoItau", LancamentosItau, kItau, PessoaDoDocumento | ContribuinteDois, "20", Fecho::Itau, "tbPIX"},
    {"dbFormaLancamentoSantander", LancamentosSantander, kSantander, SemGps | RestauraBancoSantander, "20",
     Fecho::Santander, nullptr},
    {"DBCBFormaLancamentoBradesco", LancamentosBradescoCnab240, kBradescoCnab240,
     PessoaDoDocumento | ContribuinteDois, "01", Fecho::GpsSalvoDarf, "TabPix"},
};

// Real keeps the favoured party for the credit, bill and boleto codes.
const char *const kFavorecidoReal = "01 02 03 10 11 30 31 41 43";

// posicaoDoCodigo returns a reference, so the row for "no effects" has to be a lasting object and
// not a temporary.
const Posicao kSemEfeito{"", Nenhum};

const Posicao &posicaoDoCodigo(std::span<const Posicao> posicoes, const QString &codigo)
{
    for (const Posicao &p : posicoes)
        if (codigo == QLatin1String(p.codigo))
            return p;
    return kSemEfeito;
}

// Splits into whole codes before comparing, so "1" is not found inside "01". An empty code counts
// as not listed.
bool naLista(const char *lista, const QString &codigo)
{
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(u' ').contains(codigo);
}

const QString kSomenteTransferencia = QStringLiteral(".:: Somente Transferência Bancária ::.");
const QString kContaSantander = QStringLiteral(
    "Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!");
const QString kObservacaoNaoEnviada = QStringLiteral(
    "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\n"
    "Por Favor verificar.");

// The supplier's bank for the title: the one stored on this row, else the register's,
// else the bank of the supplier's first active account.
const char *const kSqlBancoFornecedor =
    "SELECT COALESCE((SELECT M.CODIGO_BANCO_FORNECEDOR FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE M"
    "                  WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),"
    "                (SELECT F.CODIGO_BANCO FROM QUIRA_FIN.TITULO_PAGAR T, QUIRA_MAT.FORNECEDOR F"
    "                  WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR),"
    "                (SELECT MIN(C.CODIGO_BANCO) FROM QUIRA_FIN.TITULO_PAGAR T, QUIRA_FIN.CONTA_CORRENTE_ENTIDADE C"
    "                  WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo AND C.ID_ENTIDADE = T.CODIGO_FORNECEDOR"
    "                    AND C.ATIVA = 1)) CODIGO_BANCO"
    "  FROM DUAL";

// Used both to lock the boxes and to connect them; a box missing here would get neither.
const char *const kCaixasFgts[] = {"CkBPgtoFGTSSicoob", "cxDBCheckBox1",  "cxDBCheckBox2",
                                   "CkBPgtoFGTSSicredi", "ckPagFGTSReal", "ckPagFGTSBB"};

} // namespace

// The screen's base leaves a viewed row's controls live: a tick there would edit the row
// and run the page decision, so the FGTS boxes refuse it.
void TF_Titulo_Pagar_Detalhe_Modalidade::protegeCaixasFgtsDeLinhaVista()
{
    // The state is read at the moment of the call, so this has to run again when the row goes into
    // or out of editing.
    for (const char *nome : kCaixasFgts)
        if (auto *caixa = controle<vcl::TDBCheckBox>(QString::fromLatin1(nome)))
            caixa->setLinkReadOnly(!emEdicao());
}

// Connects user choices to handlers and belongs to a single run per form, since a repeated run
// would connect the same signals twice.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaListasPosicao()
{
    for (const ListaDoBanco &l : kListas)
        if (auto *lista = controle<QComboBox>(QString::fromLatin1(l.lista)))
            connect(lista, &QComboBox::activated, this, [this, lista, &l] {
                // The handler gets the list's name and looks its row up again, because
                // ListaDoBanco is local to this file and cannot stand in the member's signature.
                vcl::guarded(lista, [&] { ListaPosicaoChange(l.lista); });
            });
    // The entries of these lists come from a query, so they have no position table and share a
    // handler that works with the text shown.
    for (const char *nome : {"DBLkC_ModalidadeSicoob", "cmbSofisaModalidade", "cmbBanrisulModalidade",
                             "cmbSafraModalidade", "LkCSicrediModalidade"})
        if (auto *lista = controle<QComboBox>(QString::fromLatin1(nome)))
            connect(lista, &QComboBox::activated, this,
                    [this, lista] { vcl::guarded(lista, [&] { ListaConsultaChange(lista); }); });
    for (const char *nome : kCaixasFgts)
        if (auto *caixa = controle<QCheckBox>(QString::fromLatin1(nome)))
            // A user's tick only: loading a row ticks the box too.
            connect(caixa, &QCheckBox::clicked, this,
                    [this, caixa] { vcl::guarded(caixa, [&] { CaixaFgtsChange(caixa); }); });
    // Changing the bank page runs the page decision again, because what a code shows depends on
    // the page in front.
    vcl::events(PageControl1).OnChange = [this](QObject *s) { PageControl1Change(s); };
}

// Runs opening, code, effects, closing and page decision, in that order. The opening sets
// defaults, the effects may replace them, the closing cleans up by code, and the decision then
// reads the finished row.
void TF_Titulo_Pagar_Detalhe_Modalidade::ListaPosicaoChange(const char *nomeLista)
{
    const ListaDoBanco *banco = nullptr;
    for (const ListaDoBanco &l : kListas)
        if (qstrcmp(l.lista, nomeLista) == 0)
            banco = &l;
    auto *lista = controle<QComboBox>(QString::fromLatin1(nomeLista));
    if (!banco || !lista)
        return;
    // On a viewed row the writes are skipped, but the page decision and the choice of the Pix tab
    // below still run.
    if (emEdicao()) {
        const auto &lancamentos = banco->lancamentos();
        // The position counts only within the bank's entries. With -1 or one past the end the code
        // stays empty: no modality and no effects are written, yet opening and closing still run
        // with that empty code.
        const int posicao = lista->currentIndex();
        const bool valida = posicao >= 0 && posicao < int(lancamentos.size());
        const QString codigo = valida ? QString::fromLatin1(lancamentos[std::size_t(posicao)].codigo) : QString();
        aberturaPosicao(banco->abertura, banco->finalidadeNaInsercao, codigo);
        const Posicao &p = posicaoDoCodigo(banco->posicoes, codigo);
        if (valida) {
            poeCampo("MODALIDADE_PAGAMENTO", codigo);
            efeitosPosicao(p, banco->abaPix);
        }
        // The closing step travels as an int because Fecho is local to this file. The observation
        // bit is read from p, which is kSemEfeito for a code without a row.
        fechoPosicao(int(banco->fecho), codigo, (p.efeitos & AceitaObservacao) != 0);
    }
    MostraTabModalidade();
    // The Pix tab the list chose comes after the decision, which only shows it.
    const QString codigo = Modalidade();
    // The code is read back from Modalidade() and not taken from the pick, so a viewed row opens
    // its Pix tab too.
    if (banco->abaPix && (codigo == QLatin1String("45") || codigo == QLatin1String("47")))
        if (auto *aba = controle<vcl::TTabSheet>(QString::fromLatin1(banco->abaPix)))
            aba->PageControl()->setActivePage(aba);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::aberturaPosicao(unsigned passos, const char *finalidade,
                                                         const QString &codigo)
{
    const bool insere = inserindo();
    // The steps down to the insert test act on stored rows being edited as well; those after it
    // are defaults for a new row, which would overwrite stored data if moved above it.
    if (passos & SemGps)
        limpaCamposGps();
    if (passos & SemFinalidadeCompensacao) {
        poeCampo("FINALIDADE_DOC", QVariant());
        poeCampo("CODIGO_COMPENSACAO", QVariant());
    }
    // Needs the new code, since the row still holds the previous one: MODALIDADE_PAGAMENTO is
    // written after the opening.
    if (passos & RestauraBancoSantander)
        restauraBancoSantander(codigo);
    if (!insere)
        return;
    if (passos & PessoaDoDocumento)
        poeCampo("TIPO_PESSOA_FAVORECIDO", tipoPessoaPadrao());
    if (passos & ContribuinteDois)
        poeCampo("TIPO_CONTRIBUINTE", 2);
    if (passos & CompensacaoCinco)
        poeCampo("CODIGO_COMPENSACAO", QStringLiteral("5"));
    // The general purpose of the bank's list. A table row with a purpose of its own replaces it
    // afterwards.
    if (finalidade)
        poeCampo("FINALIDADE_DOC", QString::fromLatin1(finalidade));
}

// The order matters: the account warning looks at the bank before it is forced, and a forced bank
// comes before the account fields are emptied. The caller has already checked that the row is
// being edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::efeitosPosicao(const PosicaoLista &p, const char *abaPix)
{
    const bool insere = inserindo();
    if (p.efeitos & SemContribuinte) {
        poeCampo("TIPO_CONTRIBUINTE", QVariant());
        poeCampo("ID_CONTRIBUINTE", QVariant());
    }
    // Tested before forcaBancoFornecedor runs, while the row still has the bank the user had;
    // after it the bank would be 33 and the message could not appear. The message does not stop
    // the pick.
    if (p.efeitos & SomenteSantander)
        if (interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) != 33)
            vcl::MessageBox(kContaSantander, kSomenteTransferencia, vcl::MsgType::Information, vcl::mbOK);
    if (p.banco)
        forcaBancoFornecedor(p.banco);
    // Needed besides the forced bank: forcaBancoFornecedor clears the account when the bank
    // changes, so for code 10 on a row already at 356 the account is emptied here.
    if (p.efeitos & SemConta) {
        poeCampo("CONTA_CORRENTE_FORNECEDOR", QStringLiteral(""));
        poeCampo("DIGITO_CONTA_FORNECEDOR", QStringLiteral(""));
    }
    if (p.efeitos & SemAgenciaConta)
        for (const char *nome : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                                 "DIGITO_CONTA_FORNECEDOR"})
            poeCampo(nome, QVariant());
    if (p.finalidade && (insere || p.quandoFinalidade == Quando::Sempre))
        poeCampo("FINALIDADE_DOC", QString::fromLatin1(p.finalidade));
    // Must follow the purpose above, because it replaces that value on a new row when the FGTS box
    // is not ticked.
    if ((p.efeitos & FinalidadeFgts) && insere
        && interno::inteiro(campo(QStringLiteral("PAGAMENTO_FGTS"))) == 0)
        poeCampo("FINALIDADE_DOC", QStringLiteral("98"));
    if (p.compensacao && (insere || p.quandoCompensacao == Quando::Sempre))
        poeCampo("CODIGO_COMPENSACAO", QString::fromLatin1(p.compensacao));
    if ((p.efeitos & Receita6106) && insere)
        poeCampo("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
    if ((p.efeitos & ReceitaBrutaZero) && insere)
        poeCampo("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
    if (p.efeitos & ContribuinteCnpj)
        poeCampo("TIPO_CONTRIBUINTE", QStringLiteral("1"));
    if (p.efeitos & ParcelaDpvat)
        poeCampo("NUMERO_PARCELA_NOTIFICACAO", QStringLiteral("5"));
    if (p.efeitos & SemFilial)
        poeCampo("CODIGO_FILIAL", QVariant());
    // The tab name serves as the mark of the list: "tbPIX" asks escolhaPix for its purpose write,
    // while "TabPix" does not match and keeps the purpose already there.
    if (p.efeitos & (PixChave | PixQrCode))
        escolhaPix((p.efeitos & PixChave) != 0, qstrcmp(abaPix, "tbPIX") == 0);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::fechoPosicao(int fecho, const QString &codigo, bool aceitaObservacao)
{
    switch (Fecho(fecho)) {
    case Fecho::FavorecidoReal:
        // Codes outside the list lose the payee's name and person type, also on a stored row being
        // edited; this undoes the person type the opening gave a new row.
        if (!naLista(kFavorecidoReal, codigo)) {
            poeCampo("RAZAO_SOCIAL_FAVORECIDO", QStringLiteral(""));
            poeCampo("TIPO_PESSOA_FAVORECIDO", QStringLiteral(""));
        }
        break;
    case Fecho::Itau:
        // The GPS segment of Itaú's file sends the payment code: GPS keeps it as DARF does.
        if (codigo != QLatin1String("16") && codigo != QLatin1String("17"))
            limpaCamposGps();
        // Hidden before the page decision, which follows in ListaPosicaoChange and has the last
        // word on the tabs.
        if (auto *credito = controle<vcl::TTabSheet>(QStringLiteral("TabCreditoCCItau")))
            credito->setTabVisible(false);
        break;
    case Fecho::Santander:
        if (codigo != QLatin1String("16"))
            limpaCamposGps();
        // A warning alone: the code has been written by now and stays on the row.
        if (!aceitaObservacao && !interno::vazio(valorTitulo(QStringLiteral("OBSERVACAO_PAGFOR"))))
            vcl::MessageDlg(kObservacaoNaoEnviada, vcl::MsgType::Warning, vcl::mbOK);
        break;
    case Fecho::GpsSalvoDarf:
        // Code 16 keeps the payment code and its id; for any other, and for no valid choice, both
        // are cleared.
        if (codigo != QLatin1String("16"))
            limpaCamposGps();
        break;
    case Fecho::Nenhum:
        break;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limpaCamposGps()
{
    // The code and the id are cleared together, so that the row does not keep one without the
    // other.
    poeCampo("CODIGO_PARAMETRO_PAG_INSS", QVariant());
    poeCampo("ID_PARAMETRO_PAGAMENTO_INSS", QVariant());
}

// Position 0 forces bank 33; any other choice gives the supplier back its own bank, but
// only over that forcing or an empty bank: a bank the user typed stays.
void TF_Titulo_Pagar_Detalhe_Modalidade::restauraBancoSantander(const QString &codigo)
{
    // An empty code means no valid choice, so the bank is left alone; "01" is skipped because its
    // table row forces 33 right after.
    if (bancoModalidade() != 33 || codigo.isEmpty() || codigo == QLatin1String("01"))
        return;
    db::TField *banco = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // Going on with a null bank or 33 alone is what spares a typed one: with 341 on the row the
    // query is not even run.
    if (!banco || (!banco->IsNull() && interno::inteiro(banco) != 33))
        return;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlBancoFornecedor));
    q.ParamByName(QStringLiteral("titulo"))->SetValue(valorTitulo(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    // A dataset without the id column binds a null. No row equals null in SQL, so the first
    // subselect finds nothing and COALESCE goes on to the supplier's register.
    q.ParamByName(QStringLiteral("titulo_modalidade"))
        ->SetValue(campo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))
                       ? campo(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->Value()
                       : QVariant());
    q.Open();
    // Selecting from DUAL gives a row even when the three sources find nothing; the null in it
    // then means no bank is known, and the present one stays.
    if (q.IsEmpty() || q.Fields[0]->IsNull())
        return;
    // Goes through the forcing routine so that the account fields of the replaced bank are cleared
    // with it: from 33 to 341 they are emptied, from 33 to 33 nothing changes.
    forcaBancoFornecedor(q.Fields[0]->AsInteger());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::escolhaPix(bool chave, bool itau)
{
    // Runs before the bank and account fields are emptied, so it still finds them filled on the
    // row.
    if (chave)
        preencheChaveDoCadastro();
    for (const char *nome : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                             "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
        poeCampo(nome, QVariant());
    // Key and QR code exclude each other: choosing one clears what the other left, so a row
    // switched from 45 to 47 carries no old key.
    if (chave) {
        poeCampo("PIX_QRCODE", QVariant());
    } else {
        poeCampo("TIPO_CHAVE", QVariant());
        poeCampo("CHAVE_PIX", QVariant());
    }
    // Written in any edit, so it also replaces a purpose stored earlier on the row.
    if (itau)
        poeCampo("FINALIDADE_DOC", QStringLiteral("20"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ListaConsultaChange(QComboBox *lista)
{
    // The description is written before the page decision runs, so that the decision finds the row
    // as picked. On a viewed row nothing is written and the decision runs alone.
    if (emEdicao())
        poeCampo("DESCRICAO_MODALIDADE", lista->currentText());
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CaixaFgtsChange(QObject *)
{
    // Without an edit the box has changed nothing in the row, so the page decision is not repeated
    // either.
    if (!emEdicao())
        return;
    // Ticking on a new row sets the taxpayer type to 2. Unticking does not put the former type
    // back; it just runs the page decision again.
    if (inserindo() && interno::inteiro(campo(QStringLiteral("PAGAMENTO_FGTS"))) == 1)
        poeCampo("TIPO_CONTRIBUINTE", 2);
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change(QObject *) { MostraTabModalidade(); }

} // namespace quira::modality
