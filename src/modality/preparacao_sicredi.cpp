// The Sicredi page's set-up by modality and the clean-up of a new row whose modality
// changed. Sicredi's modalities come from the bank's lookup, so the page itself decides
// which sub-page a code takes and which fields the previous kind of payment left behind.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include "platform/rtl/abort.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/db_controls.h"
#include "platform/vcl/page_control.h"

#include <QLabel>

namespace quira::modality {

namespace preparacao_sicredi {

// Items are compared whole and as text, so 1 matches neither 01 nor 11. An empty code belongs to
// no list.
bool em(const char *lista, const QString &codigo)
{
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(u' ').contains(codigo);
}

// A missing radio group counts as not being on its first item.
bool primeiroItem(const vcl::TRadioGroup *r) { return r && r->itemIndex() == 0; }

// Which sub-page each group of codes takes.
enum class TipoSubPagina { Credito, Boleto, ContasTributos, Tributo };
// `codigos` is a list parted by single spaces, read through em(), and `aba` is the name under
// which the tab sheet is looked up.
struct SubPaginaSicredi {
    TipoSubPagina tipo;
    const char *codigos;
    const char *aba;
};
// A code should stand in one row only: the search in ConfiguraPaginaSicredi has no break, so with
// a code in two rows the later one would win.
const SubPaginaSicredi kSubPaginas[] = {
    {TipoSubPagina::Credito, "01 03 05 10 41 43", "TbSCreditoCCSicredi"},
    {TipoSubPagina::Boleto, "30 31", "TbSDupBancariaSicredi"},
    {TipoSubPagina::ContasTributos, "11", "TbSContasTributosComCodigoBarrasSicredi"},
    {TipoSubPagina::Tributo, "16 17 18", "TbSTributoSicredi"},
};

// The clearing chamber these codes fix, with the radio then locked.
struct CamaraSicredi {
    const char *codigo;
    const char *camara;
};
// Codes and chambers are kept as text, so 018 keeps its leading zero on the way to
// CODIGO_COMPENSACAO.
const CamaraSicredi kCamaras[] = {{"03", "700"}, {"41", "018"}};

// The result serves the callers as both flag and value. For 03 it is 700, which is stored while
// the radio is locked; for 01 it is null, which leaves the radio open and the field null.
const char *camaraDe(const QString &codigo)
{
    for (const CamaraSicredi &c : kCamaras)
        if (codigo == QLatin1String(c.codigo))
            return c.camara;
    return nullptr;
}

// The tax sub-page: the exercise's format, and whether the reference and INSS code show.
struct ExercicioSicredi {
    const char *codigo;
    const char *legenda;
    int tamanho;
    bool referenciaECodigo;
};
// `tamanho` is the most characters the edit takes and must agree with the mask in the caption:
// DDMMAAAA is 8, MMAAAA is 6.
const ExercicioSicredi kExercicios[] = {
    {"16", "Exercício (DDMMAAAA)", 8, true},
    {"17", "Exercício (MMAAAA)", 6, false},
    {"18", "Exercício (DDMMAAAA)", 8, false},
};

// These controls are shown or hidden together; preparaTributoSicredi hides them all before a row
// of kExercicios may bring them back.
const char *const kReferenciaECodigo[] = {"LblSicrediTributoNumeroReferencia", "EdtSicrediTributoNumeroReferencia",
                                          "LblSicrediTributoCodPagamento",     "EdtSicrediTributoCodPagamento",
                                          "SpbSicrediTributoCodPagamento",     "TxtSicrediTributoCodPagamento"};

// What the clean-up clears for each kind of payment.
enum class GrupoSicredi { Credito, Boleto, ContasTributos };
struct LimpezaSicredi {
    GrupoSicredi grupo;
    const char *codigos;
    const char *campos;
};
// Each continued piece of a field list starts with a space. Without it the names on both sides of
// the join would run together, as in LINHA_DIGITAVEL_BLOCO4DATA_VENCIMENTO_BOLETO, and neither
// field would be cleared.
const LimpezaSicredi kLimpezas[] = {
    {GrupoSicredi::Credito, "01 03 10 41",
     "CODIGO_BARRA_BOLETO LINHA_DIGITAVEL_BLOCO1 LINHA_DIGITAVEL_BLOCO2 LINHA_DIGITAVEL_BLOCO3 LINHA_DIGITAVEL_BLOCO4"
     " DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO ID_FGTS NUMERO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL"
     " INDICATIVO_FORMA_PAGAMENTO CODIGO_RECEITA_TRIBUTO NUMERO_REFERENCIA_TRIBUTO TIPO_CONTRIBUINTE ID_CONTRIBUINTE"
     " NOME_CONTRIBUINTE EXERCICIO VALOR_OUTRAS_ENTIDADES CODIGO_PARAMETRO_PAG_INSS DESCRICAO_PARAMETRO_PAG_INSS"
     " ID_PARAMETRO_PAGAMENTO_INSS VALOR_DOCUMENTO"},
    {GrupoSicredi::Boleto, "30 31",
     "CODIGO_COMPENSACAO COMP_TIPO_SERVICO FINALIDADE_TED INDICATIVO_FORMA_PAGAMENTO ID_FGTS"
     " NUMERO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL CODIGO_RECEITA_TRIBUTO NUMERO_REFERENCIA_TRIBUTO"
     " TIPO_CONTRIBUINTE ID_CONTRIBUINTE NOME_CONTRIBUINTE EXERCICIO VALOR_OUTRAS_ENTIDADES CODIGO_PARAMETRO_PAG_INSS"
     " ID_PARAMETRO_PAGAMENTO_INSS DESCRICAO_PARAMETRO_PAG_INSS CODIGO_BARRA_BOLETO LINHA_DIGITAVEL_BLOCO1"
     " LINHA_DIGITAVEL_BLOCO2 LINHA_DIGITAVEL_BLOCO3 LINHA_DIGITAVEL_BLOCO4 DATA_VENCIMENTO_BOLETO"
     " DATA_PAGAMENTO_BOLETO"},
    {GrupoSicredi::ContasTributos, "11 17 18",
     "CODIGO_COMPENSACAO COMP_TIPO_SERVICO FINALIDADE_TED INDICATIVO_FORMA_PAGAMENTO CODIGO_BARRA_BOLETO"
     " LINHA_DIGITAVEL_BLOCO1 LINHA_DIGITAVEL_BLOCO2 LINHA_DIGITAVEL_BLOCO3 LINHA_DIGITAVEL_BLOCO4"
     " DATA_VENCIMENTO_BOLETO DATA_PAGAMENTO_BOLETO ID_TIPO_CODBAR VALOR_DOCUMENTO"},
};
// The taxes without a bar code also give up the reference and the INSS code.
const char *const kCamposDosTributos =
    "NUMERO_REFERENCIA_TRIBUTO CODIGO_PARAMETRO_PAG_INSS ID_PARAMETRO_PAGAMENTO_INSS DESCRICAO_PARAMETRO_PAG_INSS";

// The credit defaults: purposes, service complement and payment form.
const std::pair<const char *, const char *> kPadroesCredito[] = {
    {"FINALIDADE_TED", "5"}, {"FINALIDADE_DOC", "20"}, {"COMP_TIPO_SERVICO", "01"}};

} // namespace preparacao_sicredi

// Works from a blank state: the page and its sheets are hidden first, then the one sheet that fits
// the modality is shown and handed to its own set-up method. A modality found in no row leaves the
// whole page hidden.
void TF_Titulo_Pagar_Detalhe_Modalidade::ConfiguraPaginaSicredi()
{
    using namespace preparacao_sicredi;
    auto *pagina = controle<vcl::TPageControl>(QStringLiteral("PgCSicredi"));
    if (!pagina)
        return;
    pagina->setVisible(false);
    for (const SubPaginaSicredi &s : kSubPaginas)
        if (auto *aba = controle<vcl::TTabSheet>(QString::fromLatin1(s.aba)))
            aba->setTabVisible(false);
    // Shown again on each run because preparaTributoSicredi hides it. Without this, going from 16
    // to 01 would leave the panel hidden.
    if (QWidget *favorecido = controle(QStringLiteral("Pnl_FavorecidoCPF_CNPJSicredi")))
        favorecido->setVisible(true);

    const QString codigo = Modalidade();
    const SubPaginaSicredi *sub = nullptr;
    for (const SubPaginaSicredi &s : kSubPaginas)
        if (em(s.codigos, codigo))
            sub = &s;
    if (!sub)
        return;
    auto *aba = controle<vcl::TTabSheet>(QString::fromLatin1(sub->aba));
    pagina->setVisible(true);
    aba->setTabVisible(true);
    pagina->setActivePage(aba);

    switch (sub->tipo) {
    case TipoSubPagina::Credito:
        preparaCreditoSicredi(codigo);
        break;
    case TipoSubPagina::Boleto:
        preparaBoletoSicredi();
        break;
    case TipoSubPagina::ContasTributos:
        // The first radio item gives layout B; another item, no choice or a missing radio gives L.
        AplicaLayoutContasTributos(primeiroItem(controle<vcl::TRadioGroup>(QStringLiteral("RdGTipoLayoutTributosSicredi")))
                                       ? QStringLiteral("B")
                                       : QStringLiteral("L"));
        break;
    case TipoSubPagina::Tributo:
        preparaTributoSicredi(codigo);
        break;
    }
}

// The state of the chamber radio is set whether or not the row is being edited; only the last step
// writes to the row, and it needs edit state.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaCreditoSicredi(const QString &codigo)
{
    using namespace preparacao_sicredi;
    // Enabled first to undo the lock that an earlier 03 or 41 may have left.
    QWidget *camara = controle(QStringLiteral("RGCompensacaoSicredi"));
    if (camara)
        camara->setEnabled(true);
    if (interno::inteiro(campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))) > 0) {
        // A bank missing from the register is told by the exit; the page is still set up.
        try {
            // Only EAbort is absorbed here. Another kind of exception leaves the method before the
            // chamber is locked or stored.
            ValidaBancoFornecedorContaSicredi(controle(QStringLiteral("Edt_CredioBancoFornecedorSicredi")));
        } catch (const rtl::EAbort &) {
        }
    }
    const char *fixa = camaraDe(codigo);
    if (fixa && camara)
        camara->setEnabled(false);
    if (!emEdicao())
        return;
    // With 41 the field becomes 018; with a code that fixes no chamber, such as 01, it becomes
    // null.
    poeCampo("CODIGO_COMPENSACAO", fixa ? QVariant(QString::fromLatin1(fixa)) : QVariant());
}

// The bank edit is read only after CarregaCamposBoleto has run. If the edit is missing or empty,
// no supplier bank is applied.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaBoletoSicredi()
{
    using namespace preparacao_sicredi;
    CarregaCamposBoleto();
    auto *banco = controle<vcl::TDBEdit>(QStringLiteral("DBEdt_CodBancoFornSicredi"));
    if (banco && !banco->text().isEmpty())
        AplicaBancoFornecedorTituloSicredi(banco, controle(QStringLiteral("DBEd_TipoCodBarSicredi")),
                                           controle(QStringLiteral("LblTipoCodigoBarraSicredi")),
                                           controle(QStringLiteral("LblBancoFornSicredi")));
}

// Reached only with 16, 17 or 18, and each has its row in kExercicios. A new tax code has to be
// added to both tables, or the caption and length of the previous tax would stay on the screen.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaTributoSicredi(const QString &codigo)
{
    using namespace preparacao_sicredi;
    for (const char *nome : kReferenciaECodigo)
        if (QWidget *w = controle(QString::fromLatin1(nome)))
            w->setVisible(false);
    // Has to come after ConfiguraPaginaSicredi has shown the panel, which it does before choosing
    // the sub-page.
    if (QWidget *favorecido = controle(QStringLiteral("Pnl_FavorecidoCPF_CNPJSicredi")))
        favorecido->setVisible(false);
    for (const ExercicioSicredi &e : kExercicios) {
        if (codigo != QLatin1String(e.codigo))
            continue;
        // The captions hold an accented letter, so they are read as UTF-8, while the control names
        // are plain ASCII.
        if (auto *rotulo = controle<QLabel>(QStringLiteral("LblExercicioSicredi")))
            rotulo->setText(QString::fromUtf8(e.legenda));
        if (auto *exercicio = controle<vcl::TDBEdit>(QStringLiteral("EdtExercicioSicredi")))
            exercicio->setMaxLength(e.tamanho);
        // True for 16 alone; with 17 and 18 the controls hidden above stay hidden.
        if (e.referenciaECodigo)
            for (const char *nome : kReferenciaECodigo)
                if (QWidget *w = controle(QString::fromLatin1(nome)))
                    w->setVisible(true);
    }
}

// Acts on a row being inserted and leaves existing ones alone. A few defaults are written on each
// call; the clearing by group runs only when the modality differs from V_ModalidadePagamento,
// which remembers the last one cleaned up for.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaModalidadeSicredi()
{
    using namespace preparacao_sicredi;
    if (!inserindo())
        return;
    poeCampo("TIPO_PESSOA_FAVORECIDO", tipoPessoaPadrao());
    poeCampo("TIPO_CONTRIBUINTE", 2);
    // A bank code of zero is turned into null, so that it doesn't pass for an entered bank; a null
    // or another number stays.
    db::TField *banco = campo(QStringLiteral("codigo_banco_fornecedor"));
    if (banco && !banco->IsNull() && banco->AsFloat() == 0)
        banco->Clear();

    // A code that no list holds, such as 05, ends the method below with the fields and
    // V_ModalidadePagamento as they are.
    const QString codigo = Modalidade();
    const LimpezaSicredi *limpeza = nullptr;
    for (const LimpezaSicredi &l : kLimpezas)
        if (em(l.codigos, codigo))
            limpeza = &l;
    // The page decision runs again on every tick and page change: only a change of
    // modality clears what the user has entered for the one chosen.
    if (!limpeza || codigo == V_ModalidadePagamento)
        return;
    // The temporary byte array behind constData() lives until the call ends, so the pointer is
    // valid inside poeCampo but must not be kept beyond it.
    for (const QString &nome : QString::fromLatin1(limpeza->campos).split(u' '))
        poeCampo(nome.toLatin1().constData(), QVariant());
    // 17 and 18 share the list of 11, but only they lose these further fields; 11 keeps them.
    if (limpeza->grupo == GrupoSicredi::ContasTributos && codigo != QLatin1String("11"))
        for (const QString &nome : QString::fromLatin1(kCamposDosTributos).split(u' '))
            poeCampo(nome.toLatin1().constData(), QVariant());

    switch (limpeza->grupo) {
    case GrupoSicredi::Credito: {
        QWidget *camara = controle(QStringLiteral("RGCompensacaoSicredi"));
        if (camara)
            camara->setEnabled(true);
        // The flag asks whether the previous modality was of another kind. From 30 to 01 it is
        // true and the bar-code type goes too; from 03 to 01, or on the first choice, it is false
        // and the type stays.
        limpaBoletoSicredi(!V_ModalidadePagamento.isEmpty() && !em(limpeza->codigos, V_ModalidadePagamento));
        // The credit list doesn't clear these three, so the defaults overwrite whatever the
        // previous modality left in them.
        for (const auto &[nome, valor] : kPadroesCredito)
            poeCampo(nome, QString::fromLatin1(valor));
        // Has to follow the clearing loop, whose credit list includes this field; set earlier, the
        // 01 would be wiped.
        if (interno::vazio(campo(QStringLiteral("INDICATIVO_FORMA_PAGAMENTO"))))
            poeCampo("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
        const char *fixa = camaraDe(codigo);
        if (fixa && camara)
            camara->setEnabled(false);
        poeCampo("CODIGO_COMPENSACAO", fixa ? QVariant(QString::fromLatin1(fixa)) : QVariant());
        break;
    }
    case GrupoSicredi::Boleto:
        poeCampo("FINALIDADE_DOC", QStringLiteral("20"));
        break;
    case GrupoSicredi::ContasTributos:
        limpaBoletoSicredi(true);
        poeCampo("FINALIDADE_DOC", QStringLiteral("20"));
        break;
    }
    // Recorded last because the credit branch compares against the previous modality. Set before
    // the switch, it would always look like a change within the same group.
    V_ModalidadePagamento = codigo;
}

// The boleto sub-page's code edit and grid; with `tipo`, its bar-code type and labels too.
void TF_Titulo_Pagar_Detalhe_Modalidade::limpaBoletoSicredi(bool tipo)
{
    using namespace preparacao_sicredi;
    // The typed code is emptied whatever the flag says, and so is the grid query closed at the
    // end.
    if (auto *codBar = controle<QLineEdit>(QStringLiteral("Edt_CodBarraSicredi")))
        codBar->clear();
    if (tipo) {
        poeCampo("ID_TIPO_CODBAR", QVariant());
        for (const char *nome : {"LblBancoFornSicredi", "LblTipoCodigoBarraSicredi"})
            if (auto *rotulo = controle<QLabel>(QString::fromLatin1(nome)))
                rotulo->clear();
    }
    Q_Grid.Close();
}

} // namespace quira::modality
