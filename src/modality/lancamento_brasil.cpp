// The Banco do Brasil launch list: the picked entry gives the row's code and the defaults
// of that kind of payment. It runs on every showing too, so it switches no sub-page: what
// the page shows is the decision's.

#include "src/modality/titulo_pagar_detalhe_modalidade.h"

#include "src/modality/modalidade_interno.h"

#include <QComboBox>

namespace quira::modality {

namespace {

enum Efeito : unsigned {
    Nenhum = 0,
    BancoDoBrasil = 1u << 0,     // the supplier's bank becomes 1
    SemConta = 1u << 1,          // account and its digit emptied
    SemContribuinte = 1u << 2,   // taxpayer type and id cleared
    SemContaCompleta = 1u << 3,  // bank, its name, agency and account cleared
    DarfSimples = 1u << 4,       // new row: revenue code 6106, gross revenue 0
};

struct EntradaBrasil {
    const char *codigo;
    unsigned efeitos;
    const char *finalidade;
    bool finalidadeSoInsercao;
};

// In the list's order; the position of the entry shown is its row.
const EntradaBrasil kBrasil[] = {
    {"01", BancoDoBrasil | SemContribuinte, nullptr, false},
    {"02", SemConta | SemContribuinte, nullptr, false},
    {"03", SemContribuinte, nullptr, false},
    {"04", SemContribuinte, "30", false},
    {"05", Nenhum, "20", true},
    {"10", SemContaCompleta, nullptr, false},
    {"30", Nenhum, "98", true},
    {"31", Nenhum, "98", true},
    {"11", Nenhum, "98", true},
    {"16", Nenhum, "98", true},
    {"17", Nenhum, "98", true},
    {"18", DarfSimples, "98", true},
    {"21", Nenhum, "98", true},
    {"22", Nenhum, "98", true},
    {"23", Nenhum, "98", true},
    {"24", Nenhum, "98", true},
};

const char *const kContaCompleta[] = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                                      "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                      "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

} // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange(QObject *)
{
    AplicaFormaLancamentoBB();
    MostraTabModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaLancamentoBB()
{
    // A row only looked at keeps what is stored.
    if (bancoModalidade() != 1 || !emEdicao())
        return;
    auto texto = [this](const char *nome, const QString &valor) { poeCampo(nome, valor); };
    auto limpa = [this](const char *nome) { poeCampo(nome, QVariant()); };
    limpa("CODIGO_PARAMETRO_PAG_INSS");
    limpa("ID_PARAMETRO_PAGAMENTO_INSS");
    const bool insere = inserindo();
    if (insere) {
        texto("TIPO_PESSOA_FAVORECIDO", tipoPessoaPadrao());
        texto("FINALIDADE_DOC", QStringLiteral("20"));
    }
    auto *lista = controle<QComboBox>(QStringLiteral("dbFormaLancamento"));
    const int posicao = lista ? lista->currentIndex() : -1;
    if (posicao < 0 || posicao >= int(std::size(kBrasil)))
        return;
    const EntradaBrasil &e = kBrasil[posicao];
    texto("MODALIDADE_PAGAMENTO", QString::fromLatin1(e.codigo));
    if (e.efeitos & BancoDoBrasil)
        forcaBancoFornecedor(1);
    if (e.efeitos & SemConta) {
        texto("CONTA_CORRENTE_FORNECEDOR", QStringLiteral(""));
        texto("DIGITO_CONTA_FORNECEDOR", QStringLiteral(""));
    }
    if (e.efeitos & SemContribuinte) {
        limpa("TIPO_CONTRIBUINTE");
        limpa("ID_CONTRIBUINTE");
    }
    if (e.efeitos & SemContaCompleta)
        for (const char *nome : kContaCompleta)
            limpa(nome);
    if (e.finalidade && (insere || !e.finalidadeSoInsercao))
        texto("FINALIDADE_DOC", QString::fromLatin1(e.finalidade));
    if ((e.efeitos & DarfSimples) && insere) {
        texto("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
        poeCampo("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::poeCampo(const char *nome, const QVariant &valor)
{
    if (db::TField *f = campo(QString::fromLatin1(nome)))
        f->SetValue(valor);
}

// A bank a choice forces on the row takes none of the previous bank's account with it;
// the same bank keeps everything.
void TF_Titulo_Pagar_Detalhe_Modalidade::forcaBancoFornecedor(int banco)
{
    db::TField *f = campo(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (!f || !emEdicao() || !interno::mudou(f->Value(), banco))
        return;
    f->SetAsInteger(banco);
    for (const char *nome : {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                             "DIGITO_CONTA_FORNECEDOR"})
        if (db::TField *c = campo(QString::fromLatin1(nome)))
            c->Clear();
    if (db::TField *nome = campo(QStringLiteral("BANCO_CREDITO")))
        nome->SetValue(interno::nomeBanco(banco));
}

} // namespace quira::modality
