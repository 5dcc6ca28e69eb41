#include "src/collection/files/cnab240_caixa.h"

#include "src/collection/files/cnab400_caixa.h"
#include "src/collection/files/codigos_cobranca.h"
#include "src/collection/files/registro_nao_lido.h"
#include "src/collection/files/registro_titulo.h"

namespace quira::collection::files {

namespace {

constexpr int kTamanho = 240;

// The sequence is that of the segment within the batch, the command the movement code.
using Contexto = ContextoTitulo;
using C = CampoTitulo;
using namespace campos;

QString inscricaoCedente(const Contexto &c) { return Inscricao1(c.titulo.Cedente->TipoInscricao, "9"); }
QString numeroArquivo(const Contexto &c) { return QString::number(c.cobranca.NumeroArquivo); }
QString dataArquivo(const Contexto &c) { return DataDDMMAAAA(c.cobranca.DataArquivo.date()); }

QString centavosSePositivo(rtl::Currency v) { return v > rtl::Currency() ? Centavos(v) : QString(); }

// CAIXA knows the company by its six-digit beneficiary code, not by its account: the
// fields of the account in the other banks' CNAB 240 are its own or zeros here.
constexpr C kHeaderArquivo[] = {
    C::Fixo(1, 3, "104"),
    C::Fixo(4, 7, "0000"),
    C::Fixo(8, 8, "0"),
    C::Brancos(9, 17),
    C::Exato(18, 18, inscricaoCedente),
    C::Numero(19, 32, cpfCedente),
    C::Zeros(33, 52),
    C::Exato(53, 57, agencia),
    C::Numero(58, 58, digitoAgencia),
    C::Exato(59, 64, codigoCedente),
    C::Zeros(65, 71),
    C::Zeros(72, 72),
    C::Texto(73, 102, nomeCedente),
    C::Fixo(103, 132, "CAIXA ECONOMICA FEDERAL"),
    C::Brancos(133, 142),
    C::Fixo(143, 143, "1"),
    C::Exato(144, 151, dataArquivo),
    C::Exato(152, 157, [](const Contexto &c) {
        return c.cobranca.DataArquivo.isValid() ? c.cobranca.DataArquivo.time().toString(QStringLiteral("HHmmss"))
                                                : QStringLiteral("000000");
    }),
    C::Exato(158, 163, numeroArquivo),
    C::Fixo(164, 166, "101"),
    C::Zeros(167, 171),
    C::Brancos(172, 191),
    C::Texto(192, 211, [](const Contexto &c) {
        return c.cobranca.TipoMovimento == TTipoMovimento::tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString();
    }),
    C::Brancos(212, 240),
};

constexpr C kHeaderLote[] = {
    C::Fixo(1, 3, "104"),
    C::Fixo(4, 7, "0001"),
    C::Fixo(8, 8, "1"),
    C::Fixo(9, 9, "R"),
    C::Fixo(10, 11, "01"),
    C::Fixo(12, 13, "00"),
    C::Fixo(14, 16, "060"),
    C::Brancos(17, 17),
    C::Exato(18, 18, inscricaoCedente),
    C::Numero(19, 33, cpfCedente),
    C::Exato(34, 39, codigoCedente),
    C::Zeros(40, 53),
    C::Exato(54, 58, agencia),
    C::Numero(59, 59, digitoAgencia),
    C::Exato(60, 65, codigoCedente),
    C::Zeros(66, 72),   // no personalised boleto model
    C::Zeros(73, 73),
    C::Texto(74, 103, nomeCedente),
    C::Brancos(104, 183),
    C::Exato(184, 191, numeroArquivo),
    C::Exato(192, 199, dataArquivo),
    C::Zeros(200, 207),
    C::Brancos(208, 240),
};

QString diasProtesto(const Contexto &c) { return DiasProtesto(c.titulo, 99); }
QString diasBaixa(const Contexto &c) { return DiasBaixa(c.titulo, 999); }

constexpr C kSegmentoP[] = {
    C::Fixo(1, 3, "104"),
    C::Fixo(4, 7, "0001"),
    C::Fixo(8, 8, "3"),
    C::Exato(9, 13, sequencia),
    C::Fixo(14, 14, "P"),
    C::Brancos(15, 15),
    C::Exato(16, 17, ocorrencia),
    C::Exato(18, 22, agencia),
    C::Numero(23, 23, digitoAgencia),
    C::Exato(24, 29, codigoCedente),
    C::Zeros(30, 39),
    C::Fixo(40, 40, "0"),                // a seventeen-digit nosso número, not the old eighteen
    // All seventeen digits: the first two are the wallet modality the bar code carries.
    C::Numero(41, 57, nossoNumero),
    C::Fixo(58, 58, "1"),                // simple collection
    C::Fixo(59, 59, "1"),                // registered
    C::Fixo(60, 60, "2"),                // book-entry document
    C::Exato(61, 62, [](const Contexto &c) { return EmissaoEntregaCaixa240(c.titulo.EmissaoBoleto); }),
    C::Numero(63, 73, seuNumero),
    C::Brancos(74, 77),
    C::Exato(78, 85, [](const Contexto &c) { return DataDDMMAAAA(c.titulo.DataVencimento); }),
    C::Exato(86, 100, valorDocumento),
    C::Zeros(101, 105),
    C::Fixo(106, 106, "0"),
    C::Exato(107, 108, [](const Contexto &c) { return EspecieRemessaCaixa240(c.titulo.EspecieDocumento); }),
    C::Texto(109, 109, aceite),
    C::Exato(110, 117, [](const Contexto &c) { return DataDDMMAAAA(c.titulo.DataDocumento); }),
    // Interest by the day when the title charges it, else exempt.
    C::Exato(118, 118, [](const Contexto &c) {
        return QString(c.titulo.ValorMoraJuros > rtl::Currency() ? u'1' : u'3');
    }),
    C::Exato(119, 126, [](const Contexto &c) {
        const TcbTitulo &t = c.titulo;
        return t.ValorMoraJuros > rtl::Currency() ? DataDDMMAAAA(t.DataMoraJuros) : QString();
    }),
    C::Exato(127, 141, [](const Contexto &c) { return centavosSePositivo(c.titulo.ValorMoraJuros); }),
    C::Exato(142, 142, [](const Contexto &c) {
        return QString(c.titulo.ValorDesconto > rtl::Currency() ? u'1' : u'0');
    }),
    C::Exato(143, 150, [](const Contexto &c) {
        const TcbTitulo &t = c.titulo;
        return t.ValorDesconto > rtl::Currency() ? DataDDMMAAAA(t.DataDesconto) : QString();
    }),
    C::Exato(151, 165, [](const Contexto &c) { return centavosSePositivo(c.titulo.ValorDesconto); }),
    C::Exato(166, 180, iof),
    C::Exato(181, 195, abatimento),
    C::Texto(196, 220, seuNumero),
    C::Exato(221, 221, [](const Contexto &c) { return QString(ProtestaAposVencimento(c.titulo) ? u'1' : u'3'); }),
    C::Exato(222, 223, diasProtesto),
    C::Exato(224, 224, [](const Contexto &c) { return QString(BaixaAposVencimento(c.titulo) ? u'1' : u'2'); }),
    C::Exato(225, 227, diasBaixa),
    C::Fixo(228, 229, "09"),
    C::Zeros(230, 239),
    C::Brancos(240, 240),
};

constexpr C kSegmentoQ[] = {
    C::Fixo(1, 3, "104"),
    C::Fixo(4, 7, "0001"),
    C::Fixo(8, 8, "3"),
    C::Exato(9, 13, sequencia),
    C::Fixo(14, 14, "Q"),
    C::Brancos(15, 15),
    C::Exato(16, 17, ocorrencia),
    C::Exato(18, 18, [](const Contexto &c) { return Inscricao1(c.titulo.Sacado.TipoInscricao, "9"); }),
    C::Numero(19, 33, cpfSacado),
    C::Texto(34, 73, nomeSacado),
    C::Texto(74, 113, enderecoSacado),
    C::Texto(114, 128, bairroSacado),
    C::Exato(129, 136, cepSacado),
    C::Texto(137, 151, cidadeSacado),
    C::TextoDireita(152, 153, estadoSacado),
    C::Fixo(154, 154, "0"),
    C::Zeros(155, 169),
    C::Brancos(170, 209),
    C::Zeros(210, 212),
    C::Brancos(213, 240),
};

constexpr C kTrailerLote[] = {
    C::Fixo(1, 3, "104"),
    C::Fixo(4, 7, "0001"),
    C::Fixo(8, 8, "5"),
    C::Brancos(9, 17),
    C::Exato(18, 23, [](const Contexto &c) { return QString::number(2 + 2 * qint64(c.titulos)); }),
    // The bank holds the batch against these totals of its simple collection.
    C::Exato(24, 29, [](const Contexto &c) { return QString::number(c.titulos); }),
    C::Exato(30, 46, [](const Contexto &c) { return Centavos(c.valorTitulos); }),
    C::Zeros(47, 69),
    C::Zeros(70, 92),
    C::Brancos(93, 240),
};

constexpr C kTrailerArquivo[] = {
    C::Fixo(1, 3, "104"),
    C::Fixo(4, 7, "9999"),
    C::Fixo(8, 8, "9"),
    C::Brancos(9, 17),
    C::Fixo(18, 23, "000001"),
    C::Exato(24, 29, [](const Contexto &c) { return QString::number(4 + 2 * qint64(c.titulos)); }),
    C::Brancos(30, 240),
};

} // namespace

namespace {

QString montar(std::span<const C> campos, const Contexto &c)
{
    return MontarDoTitulo(campos, kTamanho, c);
}

void conferirBanco(const TcbTitulo &t)
{
    if (BancoDoTitulo(t) != u"104")
        throw Exception(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, QStringLiteral("104"), QString::fromUtf8(kNomeCaixa)));
}

// --- return ------------------------------------------------------------------------------

// The file header names the company by its beneficiary code; it carries no account.
constexpr CampoLido<TcbTitulo> kCedenteLido[] = {
    {18, 18, [](TcbTitulo &t, QStringView v) { t.Cedente->TipoInscricao = InscricaoLida(v, false); }},
    {19, 32, [](TcbTitulo &t, QStringView v) { t.Cedente->NumeroCPFCGC = v.toString(); }},
    {53, 57, [](TcbTitulo &t, QStringView v) { t.Cedente->ContaBancaria->CodigoAgencia = v.toString(); }},
    {58, 58, [](TcbTitulo &t, QStringView v) { t.Cedente->ContaBancaria->DigitoAgencia = v.toString(); }},
    {59, 64, [](TcbTitulo &t, QStringView v) { t.Cedente->CodigoCedente = v.toString(); }},
    {73, 102, [](TcbTitulo &t, QStringView v) { t.Cedente->Nome = v.trimmed().toString(); }},
};

constexpr CampoLido<TcbTitulo> kSegmentoT[] = {
    {16, 17, [](TcbTitulo &t, QStringView v) { t.TipoOcorrencia = OcorrenciaRetornoCaixa240(LerInteiro(v)); }},
    // The wallet modality and the fifteen digits: the nosso número as the title has it.
    {40, 56, [](TcbTitulo &t, QStringView v) { t.NossoNumero = v.toString(); }},
    {59, 69, [](TcbTitulo &t, QStringView v) { t.SeuNumero = v.toString(); }},
    {74, 81, [](TcbTitulo &t, QStringView v) { t.DataVencimento = LerDataDDMMAAAA(v); }},
    {82, 96, [](TcbTitulo &t, QStringView v) { t.ValorDocumento = LerValor(v); }},
    {133, 133, [](TcbTitulo &t, QStringView v) { t.Sacado.TipoInscricao = InscricaoLida(v, false); }},
    {134, 148, [](TcbTitulo &t, QStringView v) { t.Sacado.NumeroCPFCGC = v.toString(); }},
    {149, 188, [](TcbTitulo &t, QStringView v) { t.Sacado.Nome = v.trimmed().toString(); }},
    {199, 213, [](TcbTitulo &t, QStringView v) { t.ValorDespesaCobranca = LerValor(v); }},
    {214, 223, [](TcbTitulo &t, QStringView v) { t.MotivoRejeicaoComando = v.toString(); }},
};

constexpr CampoLido<TcbTitulo> kSegmentoU[] = {
    {18, 32, [](TcbTitulo &t, QStringView v) { t.ValorMoraJuros = LerValor(v); }},
    {33, 47, [](TcbTitulo &t, QStringView v) { t.ValorDesconto = LerValor(v); }},
    {48, 62, [](TcbTitulo &t, QStringView v) { t.ValorAbatimento = LerValor(v); }},
    {63, 77, [](TcbTitulo &t, QStringView v) { t.ValorIOF = LerValor(v); }},
    {108, 122, [](TcbTitulo &t, QStringView v) { t.ValorOutrasDespesas = LerValor(v); }},
    {123, 137, [](TcbTitulo &t, QStringView v) { t.ValorOutrosCreditos = LerValor(v); }},
    {146, 153, [](TcbTitulo &t, QStringView v) { t.DataCredito = LerDataDDMMAAAA(v); }},
};

struct Lote {
    int numero = 0;
    QDate data;
};

constexpr CampoLido<Lote> kHeaderLoteLido[] = {
    {184, 191, [](Lote &l, QStringView v) { l.numero = LerInteiro(v); }},
    {192, 199, [](Lote &l, QStringView v) { l.data = LerDataDDMMAAAA(v); }},
};

// The titles of every collection batch of a return, each a T segment with the U segment
// that follows it; every other record is named with its line, as is a title that lacks
// its U (it stays in the list with what its T gives).
class LeitorRetornoCaixa240 {
public:
    LeitorRetornoCaixa240(TcbCobranca &cobranca, const rtl::TextLines &linhas, const TcbTitulo &doCabecalho)
        : m_cobranca(cobranca), m_linhas(linhas), m_doCabecalho(doCabecalho)
    {
    }

    void lerDesde(qsizetype inicio)
    {
        for (qsizetype i = inicio; i < m_linhas.size(); ++i) {
            if (!RegistroInteiro(m_cobranca, m_linhas.at(i), i, kTamanho))
                continue;
            i = lerRegistro(i);
        }
    }

    // The batch header of line `indice` opens a batch of collection titles, or one
    // whose records are named unread.
    void abrirLote(qsizetype indice)
    {
        const rtl::TextLine linha = m_linhas.at(indice);
        m_lote = Trecho(linha, 4, 7).toString();
        m_loteCobranca = Trecho(linha, 9, 11) == u"T01";
        if (!m_loteCobranca)
            NomearNaoLido(m_cobranca, indice,
                          QStringLiteral("o lote %1 não é um lote de retorno de cobrança: os seus registros não "
                                         "foram lidos").arg(m_lote));
    }

private:
    // Reads the record of line `i` (and the U that completes a T); answers the last line taken.
    qsizetype lerRegistro(qsizetype i)
    {
        const rtl::TextLine linha = m_linhas.at(i);
        const auto tipo = Trecho(linha, 8, 8);
        if (tipo == u"1") {
            abrirLote(i);
            return i;
        }
        if (tipo == u"5" && Trecho(linha, 4, 7) == m_lote) {
            m_lote.clear();
            return i;
        }
        if (tipo == u"9" && !m_fimDoArquivo) {
            m_fimDoArquivo = true;
            return i;
        }
        if (tipo != u"3" || m_lote.isEmpty() || Trecho(linha, 4, 7) != m_lote) {
            NomearNaoLido(m_cobranca, i, QStringLiteral("registro fora de um lote do arquivo: não foi lido"));
            return i;
        }
        if (!m_loteCobranca)
            return i;  // the batch header named it
        const auto segmento = Trecho(linha, 14, 14);
        if (segmento == u"T")
            return lerTitulo(i);
        if (segmento == u"W")
            nomearRecusa(i);
        else if (segmento == u"U")
            NomearNaoLido(m_cobranca, i, QStringLiteral("segmento U sem o segmento T do seu título: não foi lido"));
        else
            NomearNaoLido(m_cobranca, i, QStringLiteral("segmento %1 não lido").arg(segmento.toString()));
        return i;
    }

    bool ehSegmentoU(qsizetype indice) const
    {
        if (indice >= m_linhas.size())
            return false;
        const rtl::TextLine linha = m_linhas.at(indice);
        return linha.size() == kTamanho && Trecho(linha, 8, 8) == u"3" && Trecho(linha, 4, 7) == m_lote
               && Trecho(linha, 14, 14) == u"U";
    }

    qsizetype lerTitulo(qsizetype i)
    {
        TcbTitulo titulo;
        titulo.Cedente = m_doCabecalho.Cedente;
        Ler(tabela(kSegmentoT), m_linhas.at(i), int(i + 1), titulo);
        if (ehSegmentoU(i + 1)) {
            ++i;
            Ler(tabela(kSegmentoU), m_linhas.at(i), int(i + 1), titulo);
        } else {
            NomearNaoLido(m_cobranca, i,
                          QStringLiteral("segmento T sem o seu segmento U: o título de nosso número %1 está no "
                                         "relatório sem os juros, descontos, abatimento, IOF, outros valores e "
                                         "data de crédito do U").arg(titulo.NossoNumero));
        }
        m_cobranca.Titulos.AddCompacto(titulo);
        return i;
    }

    // The bank's pre-validation refused a record of the remittance: its code, the record
    // it speaks of and its text as the bank wrote them.
    void nomearRecusa(qsizetype i)
    {
        const rtl::TextLine linha = m_linhas.at(i);
        NomearNaoLido(m_cobranca, i,
                      QStringLiteral("recusa da pré-crítica (segmento W), movimento %1, registro %2: %3")
                          .arg(Trecho(linha, 16, 17).toString(), Trecho(linha, 18, 23).toString(),
                               Trecho(linha, 25, 157).view().trimmed().toString()));
    }

    TcbCobranca &m_cobranca;
    const rtl::TextLines &m_linhas;
    const TcbTitulo &m_doCabecalho;
    QString m_lote;              // the batch open, empty between batches
    bool m_loteCobranca = false;
    bool m_fimDoArquivo = false;
};

} // namespace

bool GerarRemessaCaixaCnab240(TcbCobranca &ACobranca, QStringList &Remessa)
{
    Remessa.clear();
    const int n = ACobranca.Titulos.Count();
    if (n == 0)
        throw Exception(QStringLiteral("Não há títulos para gerar remessa"));
    const TcbTitulo &primeiro = *ACobranca.Titulos.Items(0);
    conferirBanco(primeiro);

    rtl::Currency total;
    for (int k = 0; k < n; ++k)
        total += ACobranca.Titulos.Items(k)->ValorDocumento;
    const Contexto cabecalho{ACobranca, primeiro, 0, {}, {}, {}, n, total};
    Remessa.append(montar(tabela(kHeaderArquivo), cabecalho));
    Remessa.append(montar(tabela(kHeaderLote), cabecalho));

    for (int k = 1; k <= n; ++k) {
        const TcbTitulo &titulo = *ACobranca.Titulos.Items(k - 1);
        conferirBanco(titulo);
        const auto movimento = MovimentoRemessaCaixa240(titulo.TipoOcorrencia);
        if (!movimento)
            FalharOcorrencia(titulo);
        Contexto c{ACobranca, titulo, 2 * k - 1, *movimento, {}, {}, n, total};
        Remessa.append(montar(tabela(kSegmentoP), c));
        c.sequencia = 2 * k;
        Remessa.append(montar(tabela(kSegmentoQ), c));
    }

    Remessa.append(montar(tabela(kTrailerLote), cabecalho));
    Remessa.append(montar(tabela(kTrailerArquivo), cabecalho));
    return true;
}

bool LerRetornoCaixaCnab240(TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    ACobranca.Titulos.Clear();
    ACobranca.RegistrosNaoLidos.clear();
    ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
    ConferirRetornoNaoVazio(Retorno);

    const rtl::TextLine header = Retorno.first();
    if (Trecho(header, 143, 143) != u"2")
        throw Exception(ACobranca.NomeArquivo
                        + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (Trecho(header, 1, 3) != u"104")
        FalharRetornoDeOutroBanco(QStringLiteral("104"), QString::fromUtf8(kNomeCaixa));
    if (Trecho(header, 8, 8) != u"0")
        throw Exception(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de "
                                       "cobrança com layout CNAB240"));

    const rtl::TextLine loteHeader = Retorno.size() > 1 ? Retorno.at(1) : rtl::TextLine();
    if (Trecho(loteHeader, 9, 11) != u"T01")
        throw Exception(QStringLiteral("Este não é um lote de retorno de cobrança"));
    Lote lote;
    Ler(tabela(kHeaderLoteLido), loteHeader, 2, lote);
    ACobranca.NumeroArquivo = lote.numero;
    ACobranca.DataArquivo = lote.data.isValid() ? QDateTime(lote.data, QTime(0, 0)) : QDateTime();

    // The assignor is the header's, one for every title.
    TcbTitulo doCabecalho;
    Ler(tabela(kCedenteLido), header, 1, doCabecalho);
    doCabecalho.Cedente->ContaBancaria->Banco.setCodigo(QStringLiteral("104"));

    ACobranca.Titulos.Reservar(int(Retorno.size() / 2));
    LeitorRetornoCaixa240 leitor(ACobranca, Retorno, doCabecalho);
    leitor.abrirLote(1);
    leitor.lerDesde(2);
    return true;
}

bool GerarRemessa104(TcbCobranca &ACobranca, QStringList &Remessa)
{
    switch (ACobranca.LayoutArquivo) {
    case TLayoutArquivo::laCNAB240: return GerarRemessaCaixaCnab240(ACobranca, Remessa);
    case TLayoutArquivo::laCNAB400: return GerarRemessaCaixaCnab400(ACobranca, Remessa);
    case TLayoutArquivo::laOutro: break;
    }
    return false;
}

bool LerRetorno104(TcbCobranca &ACobranca, const rtl::TextLines &Retorno)
{
    ACobranca.Titulos.Clear();
    ConferirRetornoNaoVazio(Retorno);
    switch (Retorno.first().size()) {
    case 240:
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB240;
        return LerRetornoCaixaCnab240(ACobranca, Retorno);
    case 400:
        ACobranca.LayoutArquivo = TLayoutArquivo::laCNAB400;
        return LerRetornoCaixaCnab400(ACobranca, Retorno);
    default:
        ACobranca.LayoutArquivo = TLayoutArquivo::laOutro;
        throw Exception(QStringLiteral("Tamanho de registro inválido: %1").arg(Retorno.first().size()));
    }
}

} // namespace quira::collection::files
