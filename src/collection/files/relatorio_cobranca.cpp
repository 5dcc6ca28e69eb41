// The plain-text report of a collection: its head, then one block per title with the
// lines that apply to it.

#include "src/collection/files/relatorio_cobranca.h"

#include "src/collection/files/natureza_ocorrencia.h"

#include "src/collection/cobranca.h"
#include "src/collection/titulo.h"
#include "src/collection/valor_centavos.h"

#include <QIODevice>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quira::collection {

namespace files {

namespace {

using O = TTipoOcorrencia;

// One row of the table below. The text is a plain UTF-8 literal, so the table needs no
// construction at start-up; textoDaOcorrencia turns each row into a QString on first use.
struct Descricao {
    O tipo;
    const char *texto;
};

// A kind left out of this table is still reported, under the fallback text of textoDaOcorrencia.
// If a kind were listed twice, the first row would win, because the map is filled with emplace.
constexpr Descricao kDescricoes[] = {
    {O::toRemessaRegistrar, "Registrar o título no banco"},
    {O::toRemessaBaixar, "Baixar o título no banco"},
    {O::toRemessaDebitarEmConta, "Debitar em conta"},
    {O::toRemessaConcederAbatimento, "Conceder abatimento"},
    {O::toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {O::toRemessaConcederDesconto, "Conceder desconto"},
    {O::toRemessaCancelarDesconto, "Cancelar desconto"},
    {O::toRemessaAlterarVencimento, "Alterar vencimento"},
    {O::toRemessaProtestar, "Protestar o título"},
    {O::toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {O::toRemessaDispensarJuros, "Dispensar juros"},
    {O::toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {O::toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {O::toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {O::toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {O::toRetornoComandoRecusado, "Comando recusado"},
    {O::toRetornoLiquidado, "O título foi liquidado"},
    {O::toRetornoBaixado, "O título foi baixado"},
    {O::toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {O::toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {O::toRetornoTituloEmSer, "Título em ser"},
    {O::toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {O::toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {O::toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {O::toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {O::toRetornoDescontoConcedido, "Desconto concedido"},
    {O::toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {O::toRetornoDescontoCancelado, "Desconto cancelado"},
    {O::toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {O::toRetornoDadosAlterados, "Dados alterados"},
    {O::toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {O::toRetornoVencimentoAlterado, "Vencimento alterado"},
    {O::toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {O::toRetornoProtestado, "Título protestado"},
    {O::toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {O::toRetornoProtestoSustado, "Protesto sustado"},
    {O::toRetornoDebitoEmConta, "Debitado em conta"},
    {O::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {O::toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {O::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {O::toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {O::toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {O::toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {O::toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {O::toRetornoJurosDispensados, "Juros dispensados"},
    {O::toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {O::toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {O::toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {O::toRetornoDespesasProtesto, "Despesas com protesto"},
    {O::toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {O::toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {O::toRetornoDebitoTarifas, "Débito de tarifas"},
    {O::toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
};

// The bank's motive for an occurrence is what the occurrence is: a payment's channel, a
// write-off's reason, a refusal's, the fee or cost charged.
constexpr struct {
    // The labels are padded to the same width as the other labels of the report, 19 characters up
    // to the value, so that the values line up in a column.
    NaturezaOcorrencia natureza;
    const char16_t *rotulo;
} kRotulosMotivo[] = {
    {NaturezaOcorrencia::Liquidacao, u"Canal liquidação : "},
    {NaturezaOcorrencia::Baixa, u"Motivo baixa     : "},
    {NaturezaOcorrencia::Rejeicao, u"Motivo rejeição  : "},
    {NaturezaOcorrencia::Tarifa, u"Tarifa/custas    : "},
};

// Picks the label by the nature of the occurrence, not by the occurrence itself, and falls back to
// a neutral label for natures without a row. The view returned points at a literal, so it stays
// valid after the call.
QStringView rotuloMotivo(TTipoOcorrencia tipo)
{
    const NaturezaOcorrencia natureza = NaturezaDe(tipo);
    for (const auto &r : kRotulosMotivo) {
        if (r.natureza == natureza)
            return r.rotulo;
    }
    return u"Motivo ocorrência: ";
}

// The texts made once: a return's report names an occurrence for every title (and is
// read by several threads, which must not touch the strings' counts).
const QString &textoDaOcorrencia(TTipoOcorrencia tipo)
{
    // Built on the first call. The language makes this initialisation safe when several threads
    // arrive together, and afterwards the map is only read, so lookups need no lock.
    static const std::map<TTipoOcorrencia, QString> textos = [] {
        std::map<TTipoOcorrencia, QString> m;
        for (const Descricao &d : kDescricoes)
            m.emplace(d.tipo, QString::fromUtf8(d.texto));
        return m;
    }();
    static const QString outra = QStringLiteral("Outra ocorrência não identificada");
    const auto it = textos.find(tipo);
    return it == textos.end() ? outra : it->second;
}

// These overloads decide whether a line appears at all. Text of blanks alone counts as empty.
bool preenchido(QStringView t) { return !t.trimmed().isEmpty(); }
bool preenchido(const QDate &d) { return d.isValid(); }
// Only amounts above zero count, so a zero or negative amount passed through se() gets no line.
bool preenchido(rtl::Currency v) { return v > rtl::Currency(); }

// FormatarValor for one locale, its separators looked at once: a report formats several
// amounts for every title. A locale that groups otherwise than by threes, or writes other
// digits, is left to FormatarValor itself.
class FormatoValor {
public:
    // Tries the locale on four sample numbers to see whether the fast path would write what
    // QLocale writes. A result such as 12,34,567 for the last sample fails the test and leaves
    // m_simples false.
    explicit FormatoValor(const QLocale &locale) : m_locale(locale), m_decimal(locale.decimalPoint())
    {
        QLocale semSinal = locale;
        // Grouping is forced on, as FormatarValor does, so both paths group alike even for a
        // locale set to omit its separators.
        semSinal.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        const QString grupo = semSinal.groupSeparator();
        m_simples = semSinal.toString(qlonglong(0)) == u"0" && semSinal.toString(qlonglong(123)) == u"123"
                    && semSinal.toString(qlonglong(1234)) == QStringLiteral("1") + grupo + QStringLiteral("234")
                    && semSinal.toString(qlonglong(1234567))
                           == QStringLiteral("1") + grupo + QStringLiteral("234") + grupo + QStringLiteral("567");
        m_grupo = grupo;
        // Separators of a few characters each, as every locale has them.
        m_simples = m_simples && m_grupo.size() <= kSeparador && m_decimal.size() <= kSeparador;
    }
    // Appends the amount to the text without making a string of its own on the fast path. Both
    // paths must give the same result as FormatarValor, so a change of format there has to be
    // repeated here.
    void acrescentar(QString &texto, rtl::Currency valor) const
    {
        if (!m_simples) {
            texto += FormatarValor(valor, m_locale);
            return;
        }
        const qint64 centavos = ValorEmCentavos(valor);
        // Negating in unsigned arithmetic gives the right magnitude for the smallest qint64 too,
        // whose positive counterpart does not fit a qint64.
        const quint64 absoluto = centavos < 0 ? quint64(0) - quint64(centavos) : quint64(centavos);
        char16_t digitos[24];
        int n = 0;
        // Digits are gathered from the last to the first. The test n == 0 makes the loop run once
        // even for a whole part of zero, so 5 centavos become 0,05 and not ,05.
        for (quint64 inteiro = absoluto / 100; n == 0 || inteiro > 0; inteiro /= 10)
            digitos[n++] = char16_t(u'0' + inteiro % 10);
        // Made whole here and appended once: a report of a million titles writes some
        // five million amounts.
        char16_t escrito[kMaiorValor];
        int k = 0;
        const auto copiar = [&](const QString &s) {
            for (const QChar c : s)
                escrito[k++] = c.unicode();
        };
        if (centavos < 0)
            escrito[k++] = u'-';
        // Reads the digits back in order and puts a separator after each one that has a multiple
        // of three digits behind it. With "." and "," as separators, -123456789 centavos have the
        // whole part 1234567 in seven digits: a separator follows i = 6 and i = 3, giving
        // -1.234.567,89.
        for (int i = n - 1; i >= 0; --i) {
            escrito[k++] = digitos[i];
            if (i > 0 && i % 3 == 0)
                copiar(m_grupo);
        }
        copiar(m_decimal);
        escrito[k++] = char16_t(u'0' + int(absoluto % 100 / 10));
        escrito[k++] = char16_t(u'0' + int(absoluto % 10));
        texto.append(reinterpret_cast<const QChar *>(escrito), k);
    }

private:
    // The longest separator the fast path accepts. The constructor sends longer ones to
    // FormatarValor, and the size of the buffer in acrescentar relies on that check.
    static constexpr int kSeparador = 4;
    // A sign, twenty digits with a separator between each three, the decimal one and two.
    static constexpr int kMaiorValor = 1 + 20 + 6 * kSeparador + kSeparador + 2;
    // A copy of the locale, so a later change of the application's default does not alter amounts
    // in the middle of a report.
    QLocale m_locale;
    QString m_decimal;
    QString m_grupo;
    bool m_simples = false;
};

// "dd/MM/yyyy", written without parsing the pattern for every date.
void acrescentarData(QString &texto, const QDate &d)
{
    // Only years of four digits are written by hand. An invalid date has year 0 in Qt, so it takes
    // the toString path as well and adds nothing.
    const int ano = d.year();
    if (ano < 1000 || ano > 9999) {
        texto += d.toString(QStringLiteral("dd/MM/yyyy"));
        return;
    }
    const auto dois = [&](int v) {
        texto += QChar(u'0' + v / 10);
        texto += QChar(u'0' + v % 10);
    };
    dois(d.day());
    texto += u'/';
    dois(d.month());
    texto += u'/';
    // The year goes out as two pairs: 2024 is written as 20 and then 24.
    dois(ano / 100);
    dois(ano % 100);
}

// Lines of the report, written one after the other into one text with where each ends:
// a return of a million titles makes tens of millions of lines, and none of them costs
// a string of its own.
struct BlocoDeLinhas {
    // All the lines joined, with no separator between them unless quebras is set.
    QString texto;
    // The end of each line as an offset into texto, in rising order; a line starts where the one
    // before it ended.
    std::vector<qsizetype> fins;
    bool quebras = false;  // each line followed by a line feed, for text written out whole

    // Empties the lines but leaves quebras as it was, so a block that is reused keeps its kind of
    // output.
    void limpar()
    {
        texto.resize(0);
        fins.clear();
    }
    // Cuts the text at the recorded ends. It is meant for blocks without quebras: the line feed is
    // added after the end is recorded, so it would show up at the start of the next line. The
    // views point into texto and are good only during the call.
    void entregar(const std::function<void(QStringView)> &saida) const
    {
        qsizetype inicio = 0;
        for (const qsizetype fim : fins) {
            saida(QStringView(texto).mid(inicio, fim - inicio));
            inicio = fim;
        }
    }
    // Appends another block, moving its ends by the length already here: after 100 characters,
    // ends of 20 and 45 become 120 and 145. Both blocks must have the same quebras, as nothing is
    // converted.
    void acrescentar(const BlocoDeLinhas &outro)
    {
        const qsizetype base = texto.size();
        texto += outro.texto;
        for (const qsizetype fim : outro.fins)
            fins.push_back(base + fim);
    }
};

// Writes titles into a block that it does not own. The destination can be changed between titles,
// while the amount format and the assignor's cached lines stay, so one object serves a whole run.
// It has no locking: each thread needs its own.
class Relatorio {
public:
    explicit Relatorio(BlocoDeLinhas &destino) : m_destino(&destino) {}

    // Appends the parts from left to right straight into the block and then records where the line
    // ends. Called without parts it makes an empty line.
    template <class... Partes>
    void linha(const Partes &...partes)
    {
        (acrescentar(partes), ...);
        m_destino->fins.push_back(m_destino->texto.size());
        if (m_destino->quebras)
            m_destino->texto += u'\n';
    }
    // The three forms of se() write the line only when preenchido accepts the value; a line that
    // must appear even for an empty value goes through linha() instead.
    void se(QStringView rotulo, const QString &v) { if (preenchido(v)) linha(rotulo, v); }
    void se(QStringView rotulo, const QDate &v) { if (preenchido(v)) linha(rotulo, v); }
    void se(QStringView rotulo, rtl::Currency v) { if (preenchido(v)) linha(rotulo, v); }

    // Writes the lines of one person, payer or assignor. The assignor's code line is written only
    // when cedente is given, so titulo passes null for the payer. Endereco and ContaBancaria are
    // dereferenced unchecked and must be set.
    void pessoa(const TcbPessoa &p, const TcbCedente *cedente)
    {
        switch (p.TipoInscricao) {
        case TTipoInscricao::tiPessoaFisica:
            linha(u" Nome / CPF      : ", p.Nome, u" / ", PadraoDaDireita(p.NumeroCPFCGC, QStringLiteral("###.###.###-##")));
            break;
        case TTipoInscricao::tiPessoaJuridica:
            linha(u" Nome / CNPJ     : ", p.Nome, u" / ",
                  PadraoDaDireita(p.NumeroCPFCGC, QStringLiteral("##.###.###/####-##")));
            break;
        case TTipoInscricao::tiOutro:
            linha(u" Nome / Inscrição: ", p.Nome, u" / ", p.NumeroCPFCGC);
            break;
        }
        const TcbEndereco &e = *p.Endereco;
        // As the seven parts joined would be: something besides blanks in one of them.
        if (preenchido(e.Rua) || preenchido(e.Numero) || preenchido(e.Complemento) || preenchido(e.Bairro)
            || preenchido(e.Cidade) || preenchido(e.Estado()) || preenchido(e.CEP()))
            linha(u" Endereço        : ", e.Rua, u' ', e.Numero, u' ', e.Complemento, u" - ", e.Bairro, u" - ", e.Cidade,
                  u" - ", e.Estado(), u" - ", PadraoDaEsquerda(e.CEP(), QStringLiteral("#####-##")));
        const TcbContaBancaria &c = *p.ContaBancaria;
        // The bank's code decides for the whole line: without it, a branch or account number that
        // is filled in is not shown.
        if (preenchido(c.Banco.Codigo()))
            linha(u" Banco/Ag./Conta : ", c.Banco.Codigo(), u'-', c.Banco.Digito(), u" - ", c.Banco.Nome(), u" / ",
                  QStringView(c.CodigoAgencia).trimmed(), u" / ", QStringView(c.NumeroConta).trimmed(), u'-',
                  QStringView(c.DigitoConta).trimmed());
        if (cedente && (preenchido(cedente->CodigoCedente) || preenchido(cedente->DigitoCodigoCedente)))
            linha(u" Código cedente  : ", QStringView(cedente->CodigoCedente).trimmed(), u'-',
                  QStringView(cedente->DigitoCodigoCedente).trimmed());
    }

    // The assignor's lines, made once for the titles that share one assignor (those of
    // one return), as they are the same lines.
    void cedente(const TcbCedente &c)
    {
        // Assignors are compared by address, not by content, so an assignor must not change while
        // a report is being written, or its old lines would be repeated.
        if (&c != m_ultimoCedente) {
            // Forgotten before the lines are rebuilt, so that a failure halfway cannot leave
            // incomplete lines marked as those of a known assignor.
            m_ultimoCedente = nullptr;
            m_linhasCedente.limpar();
            m_linhasCedente.quebras = m_destino->quebras;
            // The lines are written by the same pessoa() as the payer's, with the destination
            // switched to the cache for the time of the call. It has to be put back on failure
            // too, or later lines would end up in the cache.
            BlocoDeLinhas *destino = std::exchange(m_destino, &m_linhasCedente);
            try {
                pessoa(c, &c);
            } catch (...) {
                m_destino = destino;
                throw;
            }
            m_destino = destino;
            // Set only once the lines are complete; from here on the same assignor costs one copy
            // of its block.
            m_ultimoCedente = &c;
        }
        m_destino->acrescentar(m_linhasCedente);
    }

    // Writes the block of one title, from an empty line to a rule of dashes. Lines made with
    // linha() appear for each title, those made with se() only when filled in. The title must have
    // an assignor, and the assignor a bank account.
    void titulo(const TcbTitulo &t)
    {
        linha();
        linha(u"Tipo ocorrência  : ", textoDaOcorrencia(t.TipoOcorrencia));
        se(rotuloMotivo(t.TipoOcorrencia), t.MotivoRejeicaoComando);
        se(u"Seu número       : ", t.SeuNumero);
        if (preenchido(t.NossoNumero)) {
            // The check digit is joined to the number only when the assignor's account asks for it
            // with the value 1.
            if (t.Cedente->ContaBancaria->ImprimirDigitoBoleto == 1)
                linha(u"Nosso número     : ", t.NossoNumero, u'-', t.DigitoNossoNumero());
            else
                linha(u"Nosso número     : ", t.NossoNumero);
        }
        se(u"Carteira         : ", t.Carteira);
        se(u"Número documento : ", t.NumeroDocumento);
        se(u"Data documento   : ", t.DataDocumento);
        se(u"Data vencimento  : ", t.DataVencimento);
        se(u"Data ocorrência  : ", t.DataOcorrencia);
        se(u"Data crédito     : ", t.DataCredito);
        // Written through linha(), so a title with a value of zero still shows it.
        linha(u"Valor documento  : ", t.ValorDocumento);
        se(u"Despesa cobrança : ", t.ValorDespesaCobranca);
        se(u"Abatimento até   : ", t.DataAbatimento);
        se(u"Valor abatimento : ", t.ValorAbatimento);
        // With a valid date the same amount is labelled as a discount per day and the limit date
        // goes before it; without one it is labelled as a plain discount. Interest below follows
        // the same pattern.
        if (preenchido(t.ValorDesconto)) {
            if (preenchido(t.DataDesconto)) {
                se(u"Desconto até     : ", t.DataDesconto);
                se(u"Vr. desconto/dia : ", t.ValorDesconto);
            } else {
                se(u"Valor desconto   : ", t.ValorDesconto);
            }
        }
        if (preenchido(t.ValorMoraJuros)) {
            if (preenchido(t.DataMoraJuros)) {
                se(u"Juros a partir de: ", t.DataMoraJuros);
                se(u"Valor juros/dia  : ", t.ValorMoraJuros);
            } else {
                se(u"Valor mora/juros : ", t.ValorMoraJuros);
            }
        }
        se(u"Outros acréscimos: ", t.ValorOutrosCreditos);
        se(u"Valor IOF        : ", t.ValorIOF);
        // What the payer paid, for an occurrence that is a payment: the bank may fill the
        // field on any other, and the title was not paid by it.
        if (NaturezaDe(t.TipoOcorrencia) == NaturezaOcorrencia::Liquidacao)
            se(u"Valor pago       : ", t.ValorPago);
        // Without a credit date there is no credit line, even if the bank states a figure. When it
        // states none, the amount is worked out: a document of 1000,00 with a fee of 2,50, a
        // discount of 50,00 and interest of 10,00 gives 957,50.
        if (preenchido(t.DataCredito)) {
            // The bank's own figure where its return states one: the document's amounts
            // leave out what it keeps or adds that they do not carry.
            const rtl::Currency credito = t.ValorCredito.value_or(
                t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros
                + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
            linha(u"Valor do crédito : ", credito);
        }
        se(u"Protestar em     : ", t.DataProtesto);
        se(u"Baixar em        : ", t.DataBaixa);
        linha(u"CEDENTE");
        cedente(*t.Cedente);
        linha(u"SACADO");
        pessoa(t.Sacado, nullptr);
        // The instructions are joined and then tested as a whole, so a list of blank entries
        // writes neither the heading nor the text. They go out as one line of the block with line
        // breaks inside it, which a receiver gets in a single call.
        if (!t.Instrucoes.isEmpty()) {
            QString instrucoes;
            for (const QString &l : t.Instrucoes)
                instrucoes += l + QStringLiteral("\r\n");
            if (preenchido(instrucoes)) {
                linha(u"<INSTRUÇÕES>     :");
                linha(instrucoes);
            }
        }
        linha();
        linha(kTraco);
    }

    // Redirects the lines that follow. The block must outlive its use here, and must have the same
    // quebras as the earlier ones, because the cached assignor lines are copied as they were made.
    void para(BlocoDeLinhas &destino) { m_destino = &destino; }

private:
    void acrescentar(QStringView v) { m_destino->texto += v; }
    void acrescentar(const QString &v) { m_destino->texto += v; }
    void acrescentar(QChar c) { m_destino->texto += c; }
    // Takes character literals such as u'-', which are char16_t and not QChar.
    void acrescentar(char16_t c) { m_destino->texto += QChar(c); }
    void acrescentar(const QDate &d) { acrescentarData(m_destino->texto, d); }
    void acrescentar(rtl::Currency v) { m_valor.acrescentar(m_destino->texto, v); }

    inline static const QString kTraco = QString(80, u'-');
    BlocoDeLinhas *m_destino;
    // Takes the default locale at the moment the report object is made.
    FormatoValor m_valor{QLocale()};
    const TcbCedente *m_ultimoCedente = nullptr;
    BlocoDeLinhas m_linhasCedente;
};

} // namespace

QString DescricaoOcorrencia(TTipoOcorrencia tipo) { return textoDaOcorrencia(tipo); }

// Works on whole centavos, so no floating point is involved. The fraction is padded to two digits:
// 123405 centavos give 1.234 and 05.
QString FormatarValor(rtl::Currency valor, const QLocale &locale)
{
    const qint64 centavos = ValorEmCentavos(valor);
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QLocale semSinal = locale;
    semSinal.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // The sign is written apart because the whole part can be zero: -50 centavos divide to 0, and
    // the minus would be lost without it.
    return (centavos < 0 ? QStringLiteral("-") : QString()) + semSinal.toString(absoluto / 100)
           + locale.decimalPoint() + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QChar(u'0'));
}

// Walks the pattern backwards and takes characters from the end of the text. With ###.###.###-##
// the text 12345678901 becomes 123.456.789-01, and the two extra zeros of 0012345678901 stay in
// front of that.
QString PadraoDaDireita(const QString &texto, const QString &padrao)
{
    QString saida;
    qsizetype t = texto.size();
    for (qsizetype p = padrao.size() - 1; p >= 0; --p) {
        if (padrao.at(p) != u'#')
            saida.prepend(padrao.at(p));
        else
            saida.prepend(t > 0 ? texto.at(--t) : QChar(u' '));
    }
    // Here t is the number of characters not used; left(0) adds nothing when the pattern took them
    // all.
    return texto.left(t) + saida;
}

// For the pattern #####-## the text 01310100 fills the seven places as 01310-10, and the last 0
// follows from mid(), giving 01310-100.
QString PadraoDaEsquerda(const QString &texto, const QString &padrao)
{
    QString saida;
    qsizetype t = 0;
    for (QChar p : padrao) {
        if (p != u'#')
            saida += p;
        else
            saida += t < texto.size() ? texto.at(t++) : QChar(u' ');
    }
    return saida + texto.mid(t);
}

} // namespace files

QStringList TcbCobranca::GerarRelatorio() const
{
    QStringList linhas;
    // Each line is copied with toString() because the view points into a buffer that is emptied
    // and reused.
    GerarRelatorio([&](QStringView linha) { linhas.append(linha.toString()); });
    return linhas;
}

namespace {

// Where the report's lines go: to a receiver one at a time, or as UTF-8 text to a device.
struct Saida {
    // Exactly one of the two pointers is set by the callers. The device is tested first, and
    // linhas is dereferenced without a check when there is none.
    const std::function<void(QStringView)> *linhas = nullptr;
    QIODevice *dispositivo = nullptr;

    void entregar(const files::BlocoDeLinhas &bloco) const
    {
        // The text can be written whole because gerar sets quebras for a device, so the line feeds
        // are already in it.
        if (dispositivo)
            dispositivo->write(bloco.texto.toUtf8());
        else
            bloco.entregar(*linhas);
    }
};

// The titles' blocks of a large report are written by several threads at once and
// handed on in their order (text for a device is turned into UTF-8 by the thread that
// wrote it). A block that failed keeps its lines up to the failure, and the failure.
class RelatorioEmParalelo {
public:
    static constexpr int kTitulosPorBloco = 2048;

    // Rounds the number of blocks up: 10000 titles make 5 blocks, the last with titles 8192 to
    // 9999. There are two slots per worker, so trabalhadores must be at least 1 for the slot
    // arithmetic to work.
    RelatorioEmParalelo(const TcbTituloList &titulos, int trabalhadores, const Saida &saida)
        : m_titulos(titulos), m_saida(saida), m_blocos((titulos.Count() + kTitulosPorBloco - 1) / kTitulosPorBloco),
          m_vagas(std::vector<Vaga>(size_t(2 * trabalhadores)))
    {
        // The threads start in the body, when the mutex and the condition declared after them
        // already exist.
        for (int i = 0; i < trabalhadores; ++i)
            m_threads.emplace_back([this] { trabalhar(); });
    }
    // Also runs when entregar() throws. A worker in the middle of a block finishes it, sees
    // m_parar when it asks for the next one and returns; joining here keeps the members alive
    // until then.
    ~RelatorioEmParalelo()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_parar = true;
        }
        m_mudou.notify_all();
        for (std::thread &t : m_threads)
            t.join();
    }

    // Runs in the caller's thread and takes the blocks in order, so the receiver or device is used
    // by one thread only, whichever worker finishes first.
    void entregar()
    {
        for (int b = 0; b < m_blocos; ++b) {
            Vaga &vaga = m_vagas[size_t(b) % m_vagas.size()];
            {
                std::unique_lock<std::mutex> trava(m_mutex);
                m_mudou.wait(trava, [&] { return vaga.pronto && vaga.bloco == b; });
            }
            // Done outside the lock, so workers go on while the output is slow. The slot cannot
            // change meanwhile, since no worker may reuse it before m_entregues rises.
            if (m_saida.dispositivo)
                m_saida.dispositivo->write(vaga.utf8);
            else
                vaga.linhas.entregar(*m_saida.linhas);
            // Thrown after the block's lines are out, so the caller sees the same order as in the
            // report made by one thread: the lines first, then the failure.
            if (vaga.erro)
                std::rethrow_exception(vaga.erro);
            {
                std::lock_guard<std::mutex> trava(m_mutex);
                vaga.pronto = false;
                ++m_entregues;
            }
            m_mudou.notify_all();
        }
    }

private:
    // A place for one finished block. Block b uses slot b modulo the number of slots; bloco and
    // pronto are read and written under the mutex, the rest belongs to the worker until pronto is
    // set and then to entregar().
    struct Vaga {
        int bloco = -1;
        bool pronto = false;
        files::BlocoDeLinhas linhas;
        QByteArray utf8;
        std::exception_ptr erro;
    };

    void trabalhar()
    {
        // Only a destination to construct the report with; para() replaces it before the first
        // title.
        files::BlocoDeLinhas nenhum;
        files::Relatorio relatorio(nenhum);
        // The titles kept compactly are read into this thread's own title.
        TcbTitulo rascunho;
        for (;;) {
            // Hands each block to one worker, in rising order. The counter runs past m_blocos,
            // once for each worker that finds nothing left.
            const int b = m_proximo.fetch_add(1);
            if (b >= m_blocos)
                return;
            Vaga &vaga = m_vagas[size_t(b) % m_vagas.size()];
            {
                std::unique_lock<std::mutex> trava(m_mutex);
                // Waits until the slot's previous block is delivered, which also limits how much
                // text is held. With 16 slots, block 16 shares slot 0 with block 0 and may start
                // only when m_entregues is at least 1.
                m_mudou.wait(trava, [&] { return m_parar || b < m_entregues + int(m_vagas.size()); });
                if (m_parar)
                    return;
            }
            vaga.linhas.limpar();
            vaga.linhas.quebras = m_saida.dispositivo != nullptr;
            vaga.erro = nullptr;
            relatorio.para(vaga.linhas);
            // An exception leaving a thread's function would end the program, so it is kept in the
            // slot and thrown again by entregar().
            try {
                const int fim = std::min(m_titulos.Count(), (b + 1) * kTitulosPorBloco);
                for (int i = b * kTitulosPorBloco; i < fim; ++i)
                    relatorio.titulo(m_titulos.Ler(i, rascunho));
            } catch (...) {
                vaga.erro = std::current_exception();
            }
            if (m_saida.dispositivo)
                vaga.utf8 = vaga.linhas.texto.toUtf8();
            {
                // Publishing under the mutex makes the lines written before it visible to the
                // delivering thread.
                std::lock_guard<std::mutex> trava(m_mutex);
                vaga.bloco = b;
                vaga.pronto = true;
            }
            m_mudou.notify_all();
        }
    }

    // Read by all the workers at once, so the list must stay unchanged until they are joined.
    const TcbTituloList &m_titulos;
    const Saida m_saida;
    const int m_blocos;
    std::vector<Vaga> m_vagas;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_proximo{0};
    // Blocks delivered so far; like m_parar, guarded by m_mutex, while m_proximo is atomic and
    // needs no lock.
    int m_entregues = 0;
    bool m_parar = false;
    std::mutex m_mutex;
    // One condition serves both directions, a block being ready and a slot being free, hence
    // notify_all everywhere.
    std::condition_variable m_mudou;
};

// Threads pay off only for a report of many titles.
int trabalhadoresPara(int titulos)
{
    // Below 8192 titles, four blocks, the report is written by the calling thread.
    if (titulos < 4 * RelatorioEmParalelo::kTitulosPorBloco)
        return 0;
    // hardware_concurrency() may return 0 when the number is unknown; that becomes 1, which gerar
    // treats as no threads.
    return int(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
}

// Writes the head and then the titles, by threads or in this one. Both ways give the same lines in
// the same order.
void gerar(const TcbCobranca &c, const Saida &saida)
{
    files::BlocoDeLinhas linhas;
    linhas.quebras = saida.dispositivo != nullptr;
    files::Relatorio r(linhas);
    const QString regua(80, u'=');
    r.linha(regua);
    r.linha();
    r.linha(u"Nome do arquivo  : ", c.NomeArquivo);
    r.linha(u"Número do arquivo: ", QString::number(c.NumeroArquivo));
    QString data = c.DataArquivo.date().toString(QStringLiteral("dd/MM/yyyy"));
    // A time of exactly midnight is taken as no time and left out.
    if (c.DataArquivo.isValid() && c.DataArquivo.time() != QTime(0, 0))
        data += u' ' + c.DataArquivo.time().toString(QStringLiteral("HH:mm:ss"));
    r.linha(u"Data do arquivo  : ", data);
    switch (c.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: r.linha(u"Layout do arquivo: CNAB240"); break;
    case TLayoutArquivo::laCNAB400: r.linha(u"Layout do arquivo: CNAB400"); break;
    case TLayoutArquivo::laOutro: r.linha(u"Layout do arquivo: Outro"); break;
    }
    switch (c.TipoMovimento) {
    case TTipoMovimento::tmRemessa: r.linha(u"Tipo de movimento: Remessa"); break;
    case TTipoMovimento::tmRetorno: r.linha(u"Tipo de movimento: Retorno"); break;
    case TTipoMovimento::tmRemessaTeste: r.linha(u"Tipo de movimento: Remessa - Teste"); break;
    case TTipoMovimento::tmRetornoTeste: r.linha(u"Tipo de movimento: Retorno - Teste"); break;
    case TTipoMovimento::tmOutro: r.linha(u"Tipo de movimento: Outro"); break;
    }
    // A pre-check answers for the whole remittance before its titles.
    switch (c.PreCritica) {
    case TPreCritica::pcNenhuma: break;
    case TPreCritica::pcRemessaProcessada: r.linha(u"Pré-crítica      : Remessa processada"); break;
    case TPreCritica::pcRemessaProcessadaParcial: r.linha(u"Pré-crítica      : Remessa processada parcialmente"); break;
    case TPreCritica::pcRemessaRejeitada: r.linha(u"Pré-crítica      : Remessa rejeitada"); break;
    }
    r.linha();
    r.linha(regua);
    // The head goes out before any title is started, so it comes first in the threaded case too,
    // where the titles do not pass through this block.
    saida.entregar(linhas);
    linhas.limpar();
    if (const int trabalhadores = trabalhadoresPara(c.Titulos.Count()); trabalhadores > 1) {
        // The temporary object is destroyed at the end of this statement, so the workers have
        // ended before the function returns.
        RelatorioEmParalelo(c.Titulos, trabalhadores, saida).entregar();
        return;
    }
    // The lines go out every few hundred titles; a title's failure after the lines
    // before it.
    TcbTitulo rascunho;
    for (int i = 0; i < c.Titulos.Count(); ++i) {
        try {
            r.titulo(c.Titulos.Ler(i, rascunho));
        } catch (...) {
            saida.entregar(linhas);
            throw;
        }
        // Counted in lines, not titles, and tested only between titles, so a block may go somewhat
        // beyond 8192.
        if (linhas.fins.size() >= 8192) {
            saida.entregar(linhas);
            linhas.limpar();
        }
    }
    // Sends the lines left since the last full block.
    saida.entregar(linhas);
}

} // namespace

void TcbCobranca::GerarRelatorio(const std::function<void(QStringView)> &linha) const
{
    gerar(*this, Saida{&linha, nullptr});
}

void TcbCobranca::GerarRelatorio(QIODevice &saida) const
{
    gerar(*this, Saida{nullptr, &saida});
}

} // namespace quira::collection
