/*
 * Holds the constant tables of the boleto service's fields and turns them into five searchable
 * lists. CarregarListasCampos builds the lists and puts them in the module's globals, the
 * ListaCampos functions lend them out as plain pointers, and LiberarListasCampos destroys them.
 * Two lists carry column and service names in their entries; the other three are keyed by field
 * name and their entries hold just a type. Filling again or releasing ends the life of the lists
 * lent before, so a caller should not keep such a pointer across either call.
 */
#include "src/collection/fieldmap/lista_campos.h"

namespace quira::collection {

namespace {

using T = TJSONTipoCampo;

// One row of the boleto table. CarregarListasCampos uses `coluna` twice, as the list key and as
// the entry's column name. Rows with an empty column therefore share the key "": Find("") answers
// the first of them, TituloCodDesconto, and the others are reached by index.
struct Entrada {
    const char *coluna;  // "" when no column of the data set supplies the value
    const char *campoApi;
    T tipo;
};

// Title, payer and account fields; the key of each entry is its column.
constexpr Entrada kBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", T::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", T::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", T::tpString},
    {"CEP", "SacadoEnderecoCep", T::tpString},
    {"CIDADE", "SacadoEnderecoCidade", T::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"UF", "SacadoEnderecoUf", T::tpString},
    {"NOME_CLIENTE", "SacadoNome", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", T::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", T::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", T::tpString},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"", "TituloCodDesconto", T::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", T::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", T::tpString},
    {"", "TituloCodDesconto2", T::tpString},
    {"", "TituloDataDesconto2", T::tpString},
    {"", "TituloValorDescontoTaxa2", T::tpString},
    {"", "TituloCodigoJuros", T::tpString},
    {"", "TituloDataJuros", T::tpString},
    {"", "TituloValorJuros", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"MULTA", "TituloValorMultaTaxa", T::tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", T::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
    {"", "TituloCodBaixaDevolucao", T::tpString},
    {"", "TituloPrazoBaixa", T::tpString},
    {"", "TituloSacadorAvalista", T::tpString},
    {"", "TituloSacadorAvalistaEndereco", T::tpString},
    {"", "TituloSacadorAvalistaCidade", T::tpString},
    {"", "TituloSacadorAvalistaCEP", T::tpString},
    {"", "TituloSacadorAvalistaUF", T::tpString},
    {"", "TituloInscricaoSacadorAvalista", T::tpString},
    {"", "TituloEmissaoBoleto", T::tpString},
    {"", "TituloCategoria", T::tpString},
    {"", "TituloPostagemBoleto", T::tpString},
    {"", "TituloCodEmissaoBloqueto", T::tpString},
    {"", "TituloOutrosAcrescimos", T::tpString},
    {"", "TituloInformacoesAdicionais", T::tpString},
    {"", "TituloInstrucoes", T::tpString},
    {"", "TituloParcela", T::tpString},
    {"", "TituloVariacaoCarteira", T::tpString},
    {"", "TituloCodigoReferencia", T::tpString},
    {"", "TituloTipoCobranca", T::tpString},
    {"hibrido", "hibrido", T::tpBoolean},
};

// Maps 3 to 5 are keyed by the service's field name; their entries carry only a type.
struct Chave {
    // Becomes the list key. The entry itself gets empty column and service names, so a reader
    // takes the field's name from Key.
    const char *chave;
    T tipo;
};

// Row order is the index order that Item and Key expose, so a row put in the middle moves the
// index of those after it.
constexpr Chave kCedente[] = {
    {"CedenteRazaoSocial", T::tpString},      {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},          {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},   {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},   {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString}, {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

// Eight text fields and two booleans; the type here is the only thing a look-up of one of these
// keys adds to the name.
constexpr Chave kConta[] = {
    {"ContaCodigoBanco", T::tpString},        {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},          {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},           {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString}, {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},    {"ContaImpressaoAtualizada", T::tpBoolean},
};

// Keys are compared letter by letter, case included, so a look-up has to spell a name just as it
// stands in this table.
constexpr Chave kConvenio[] = {
    {"ConvenioNumero", T::tpString},          {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},        {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},      {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},   {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},                  {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},           {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},       {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// Null until CarregarListasCampos runs and again after LiberarListasCampos. They are read without
// a lock, so filling and releasing must not overlap with readers.
std::unique_ptr<TListaCampos> g_boleto, g_tipoImpressao, g_cedente, g_conta, g_convenio;

// The array is taken by reference so that N follows the table: a row added to a table needs no
// count changed elsewhere.
template <size_t N>
std::unique_ptr<TListaCampos> porChave(const Chave (&tabela)[N])
{
    auto lista = std::make_unique<TListaCampos>();
    for (const Chave &c : tabela)
        lista->Add(QString::fromLatin1(c.chave),
                   std::make_unique<TDeDadosParaJSON>(QString(), QString(), c.tipo));
    return lista;
}

} // namespace

// Appends without looking for the key, so a duplicate stays behind the first and IndexOf does not
// find it. The list takes ownership, and `entry` must not be null because Item dereferences it.
void TListaCampos::Add(const QString &key, std::unique_ptr<TDeDadosParaJSON> entry)
{
    m_items.emplace_back(key, std::move(entry));
}

// A linear search from the front, which is what makes the first of several equal keys win.
int TListaCampos::IndexOf(const QString &key) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].first == key)
            return int(i);
    return -1;
}

// The answer belongs to the list. Each entry is allocated on its own, so a later Add leaves the
// pointer valid; Clear or the end of the list does not.
const TDeDadosParaJSON *TListaCampos::Find(const QString &key) const
{
    const int i = IndexOf(key);
    return i < 0 ? nullptr : m_items[size_t(i)].second.get();
}

// These five lend without giving ownership, and the caller must test for null outside the span
// between start-up and shut-down.
const TListaCampos *ListaCamposBoleto() { return g_boleto.get(); }
const TListaCampos *ListaCamposTipoImpressao() { return g_tipoImpressao.get(); }
const TListaCampos *ListaCamposCedente() { return g_cedente.get(); }
const TListaCampos *ListaCamposConta() { return g_conta.get(); }
const TListaCampos *ListaCamposConvenio() { return g_convenio.get(); }

void CarregarListasCampos()
{
    // The list is filled in a local and moved to the global when complete. On a refill the old
    // list stays in place until that assignment, which destroys it.
    auto boleto = std::make_unique<TListaCampos>();
    for (const Entrada &e : kBoleto) {
        const QString coluna = QString::fromLatin1(e.coluna);
        // Key and column name are the same text: "VALOR" finds the entry whose service field is
        // TituloValor.
        boleto->Add(coluna, std::make_unique<TDeDadosParaJSON>(
                                coluna, QString::fromLatin1(e.campoApi), e.tipo));
    }
    g_boleto = std::move(boleto);

    // A map of a single entry, built like the boleto one with its column as key, but of integer
    // type.
    auto tipoImpressao = std::make_unique<TListaCampos>();
    tipoImpressao->Add(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
                       std::make_unique<TDeDadosParaJSON>(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
                                                          QStringLiteral("TipoImpressao"),
                                                          T::tpInteger));
    g_tipoImpressao = std::move(tipoImpressao);

    // These come from the key-only tables; each assignment also destroys the list of an earlier
    // call.
    g_cedente = porChave(kCedente);
    g_conta = porChave(kConta);
    g_convenio = porChave(kConvenio);
}

void LiberarListasCampos()
{
    // unique_ptr releases the entries with their map; a map never created is null.
    for (auto *lista : {&g_boleto, &g_tipoImpressao, &g_cedente, &g_conta, &g_convenio})
        lista->reset();
}

} // namespace quira::collection
