/*
 * Turns the typed criterion into SQL in two stages: separa cuts the text into tokens, then Leitor
 * walks them once by recursive descent and writes the SQL as it goes. Column names are taken from
 * the caller's list and values are gathered as parameters, so the typed text itself is not copied
 * into the result, apart from the operators the tokenizer knows. Whatever does not fit ends in
 * recusa, which throws, so there are no partial results. The sort list and the literal helpers
 * share the same column lookup and quoting rules.
 */
#include "src/framework/criterio_filtro.h"

#include "platform/rtl/currency.h"
#include "src/framework/sql_sort.h"

#include <QRegularExpression>
#include <QSet>

namespace quira::framework {

namespace {

// Fim closes every token list and stands for the end of the text, so the reader can look at the
// current token without a bounds test.
enum class Tk { Campo, Palavra, Texto, Numero, Operador, Abre, Fecha, Virgula, Fim };

struct Token {
    Tk tipo;
    QString texto;
};

// Deeper nesting than any person types; it keeps hostile text from exhausting the stack.
constexpr int kProfundidadeMaxima = 64;

[[noreturn]] void recusa(const QString &motivo) { throw CriterioInvalido(motivo); }

// Expects i on the opening quote and leaves it just after the closing one. A doubled quote stands
// for one: 'O''Brien' gives O'Brien. Reaching the end of the text without a closing quote is
// refused.
QString aspas(const QString &s, QChar q, int &i)
{
    QString out;
    for (++i; i < s.size(); ++i) {
        if (s[i] != q) {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == q) {
            out += q;
            ++i;
        } else {
            ++i;
            return out;
        }
    }
    recusa(q == u'"' ? QStringLiteral("Nome de campo sem aspas de fechamento.")
                     : QStringLiteral("Texto sem aspas de fechamento."));
}

// A minus sign belongs to a number only when a digit follows it directly; otherwise separa refuses
// it as an unexpected character.
bool inicioDeNumero(const QString &s, int i)
{
    return s[i].isDigit() || (s[i] == u'-' && i + 1 < s.size() && s[i + 1].isDigit());
}

std::vector<Token> separa(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'"') {
            out.push_back({Tk::Campo, aspas(s, c, i)});
        } else if (c == u'\'') {
            out.push_back({Tk::Texto, aspas(s, c, i)});
        } else if (inicioDeNumero(s, i)) {
            const int start = i++;
            while (i < s.size() && s[i].isDigit())
                ++i;
            // The separator is taken only when a digit follows: "12,5" is one number, while "12,
            // 5" is a number, a comma and another number.
            if (i + 1 < s.size() && (s[i] == u'.' || s[i] == u',') && s[i + 1].isDigit()) {
                ++i;
                while (i < s.size() && s[i].isDigit())
                    ++i;
            }
            out.push_back({Tk::Numero, s.mid(start, i - start)});
        } else if (c == u'<' || c == u'>' || c == u'=') {
            QString op(c);
            ++i;
            // Only <=, <> and >= are joined. "=<" becomes two operators, and the second is then
            // refused where a value is expected.
            if (i < s.size() && ((c == u'<' && (s[i] == u'=' || s[i] == u'>')) || (c == u'>' && s[i] == u'=')))
                op += s[i++];
            out.push_back({Tk::Operador, op});
        } else if (c == u'(' || c == u')' || c == u',') {
            out.push_back({c == u'(' ? Tk::Abre : c == u')' ? Tk::Fecha : Tk::Virgula, QString(c)});
            ++i;
        } else if (c.isLetter() || c == u'_') {
            const int start = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$' || s[i] == u'#'))
                ++i;
            out.push_back({Tk::Palavra, s.mid(start, i - start)});
        } else {
            recusa(QStringLiteral("Caractere inesperado no critério: %1").arg(c));
        }
    }
    // Each reader method that takes this token refuses it at once, so the position never runs on
    // past the end of the list.
    out.push_back({Tk::Fim, {}});
    return out;
}

// These words cannot name a column when written bare; a column called LIKE has to be typed as
// "LIKE" in double quotes, which makes it a Campo token.
bool palavraChave(const Token &t)
{
    static const QSet<QString> chaves{QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("LIKE"),
                                      QStringLiteral("BETWEEN"), QStringLiteral("TO_DATE")};
    return t.tipo == Tk::Palavra && chaves.contains(t.texto.toUpper());
}

bool ePalavra(const Token &t, const char *palavra)
{
    return t.tipo == Tk::Palavra && t.texto.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
}

// The exact spelling wins over a match that differs only in case, so a list holding both "Nome"
// and "NOME" can still be addressed precisely. The pointer returned points into the caller's
// vector and is null when nothing matches.
const CampoFiltro *procuraCampo(const std::vector<CampoFiltro> &campos, const QString &nome)
{
    for (const CampoFiltro &c : campos)
        if (c.nome == nome)
            return &c;
    for (const CampoFiltro &c : campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString descreve(const Token &t)
{
    switch (t.tipo) {
    case Tk::Fim: return QStringLiteral("o fim do critério");
    case Tk::Campo: return u'"' + t.texto + u'"';
    case Tk::Texto: return literalTexto(t.texto);
    default: return t.texto;
    }
}

// How the value was written, as opposed to the type of the column it is compared with; valor
// weighs one against the other.
enum class Forma { Texto, Numero, Data };

// Reads one criterion, once: le() moves the parameters out at the end. It keeps a reference to the
// column list, which must outlive it. OR is handled in expressao, AND in conjuncao and parentheses
// in fator, so AND binds tighter than OR, and the order and the parentheses of the text are kept
// in the SQL.
class Leitor {
public:
    Leitor(const QString &criterio, const std::vector<CampoFiltro> &campos, const QStringList &nomesEmUso)
        : m_tokens(separa(criterio)), m_campos(campos)
    {
        for (const QString &n : nomesEmUso)
            m_emUso.insert(n.toUpper());
    }

    CriterioTraduzido le()
    {
        CriterioTraduzido out;
        if (atual().tipo == Tk::Fim)
            return out;
        out.sql = expressao(0);
        // Without this test, text left over after a complete expression, such as a stray closing
        // parenthesis, would be dropped silently.
        if (atual().tipo != Tk::Fim)
            recusa(QStringLiteral("Texto inesperado no critério: %1").arg(descreve(atual())));
        out.parametros = std::move(m_parametros);
        return out;
    }

private:
    const Token &atual() const { return m_tokens[m_pos]; }
    const Token &avanca() { return m_tokens[m_pos++]; }

    QString expressao(int profundidade)
    {
        QString sql = conjuncao(profundidade);
        while (ePalavra(atual(), "OR")) {
            avanca();
            sql += QStringLiteral(" OR ") + conjuncao(profundidade);
        }
        return sql;
    }

    QString conjuncao(int profundidade)
    {
        QString sql = fator(profundidade);
        while (ePalavra(atual(), "AND")) {
            avanca();
            sql += QStringLiteral(" AND ") + fator(profundidade);
        }
        return sql;
    }

    QString fator(int profundidade)
    {
        if (atual().tipo != Tk::Abre)
            return comparacao();
        // The outermost parenthesis is met at depth 0, so 64 nested levels are accepted and the
        // 65th is refused.
        if (profundidade >= kProfundidadeMaxima)
            recusa(QStringLiteral("Parênteses demais no critério."));
        avanca();
        const QString dentro = expressao(profundidade + 1);
        if (avanca().tipo != Tk::Fecha)
            recusa(QStringLiteral("Falta fechar um parêntese."));
        return QStringLiteral("( ") + dentro + QStringLiteral(" )");
    }

    // The column a token names, or null.
    const CampoFiltro *campoDe(const Token &t) const
    {
        if (t.tipo == Tk::Campo)
            return procuraCampo(m_campos, t.texto);
        if (t.tipo == Tk::Palavra && !palavraChave(t))
            return procuraCampo(m_campos, t.texto);
        return nullptr;
    }

    // Reads one comparison, starting at its column. References to tokens stay valid across the
    // calls because the token list does not change after construction.
    QString comparacao()
    {
        const Token &t = avanca();
        const CampoFiltro *campo = campoDe(t);
        if (!campo) {
            if (t.tipo == Tk::Campo || (t.tipo == Tk::Palavra && !palavraChave(t)))
                recusa(QStringLiteral("O campo %1 não existe na lista.").arg(u'"' + t.texto + u'"'));
            recusa(QStringLiteral("Esperado um campo em lugar de %1.").arg(descreve(t)));
        }
        // The name comes from the list and not from the typed text, so nome typed for the column
        // NOME yields the spelling NOME.
        const QString coluna = quotedIdentifier(campo->nome);
        const Token &op = avanca();
        if (op.tipo == Tk::Operador)
            return coluna + u' ' + op.texto + u' ' + operando(*campo);
        if (ePalavra(op, "LIKE")) {
            const Token &padrao = avanca();
            if (padrao.tipo != Tk::Texto)
                recusa(QStringLiteral("Depois de LIKE é esperado um texto entre aspas simples."));
            // The pattern is bound as text whatever the column's type, and so bypasses the
            // conversion in valor.
            return coluna + QStringLiteral(" LIKE ") + parametro(padrao.texto, db::ftString);
        }
        if (ePalavra(op, "BETWEEN")) {
            // The AND of the range is consumed here, before conjuncao can see it. In "V" BETWEEN 1
            // AND 5 AND "X" = 2 the first AND joins the limits and the second joins the
            // comparisons. Reading the lower limit first also numbers its parameter first.
            const QString de = operando(*campo);
            if (!ePalavra(avanca(), "AND"))
                recusa(QStringLiteral("Depois de BETWEEN são esperados dois valores ligados por AND."));
            return coluna + QStringLiteral(" BETWEEN ") + de + QStringLiteral(" AND ") + operando(*campo);
        }
        recusa(QStringLiteral("Esperado um operador depois de %1 em lugar de %2.").arg(coluna, descreve(op)));
    }

    QString operando(const CampoFiltro &campo)
    {
        // Another column is tried before a value. TO_DATE is a reserved word, so campoDe returns
        // null for it and it reaches the date branch below.
        if (const CampoFiltro *outro = campoDe(atual())) {
            avanca();
            return quotedIdentifier(outro->nome);
        }
        const Token &t = avanca();
        if (t.tipo == Tk::Texto)
            return valor(campo, Forma::Texto, t.texto);
        if (t.tipo == Tk::Numero)
            return valor(campo, Forma::Numero, t.texto);
        if (ePalavra(t, "TO_DATE"))
            return valor(campo, Forma::Data, dataDeToDate());
        if (t.tipo == Tk::Palavra && !palavraChave(t))
            recusa(QStringLiteral("O campo %1 não existe na lista.").arg(u'"' + t.texto + u'"'));
        recusa(QStringLiteral("Esperado um valor para o campo \"%1\" em lugar de %2.").arg(campo.nome, descreve(t)));
    }

    // TO_DATE('dd/mm/aaaa','DD/MM/YYYY'): the date text.
    QString dataDeToDate()
    {
        const auto espera = [this](Tk tipo) -> const Token & {
            const Token &t = avanca();
            if (t.tipo != tipo)
                recusa(QStringLiteral("Use a data na forma TO_DATE('DD/MM/AAAA','DD/MM/YYYY')."));
            return t;
        };
        espera(Tk::Abre);
        const QString data = espera(Tk::Texto).texto;
        espera(Tk::Virgula);
        const QString formato = espera(Tk::Texto).texto;
        espera(Tk::Fecha);
        // Only the one format is accepted, in any case, because dataDoFiltro reads the text as
        // day, month and year whatever the format text says.
        if (formato.compare(QLatin1String("DD/MM/YYYY"), Qt::CaseInsensitive) != 0)
            recusa(QStringLiteral("Use a data na forma TO_DATE('DD/MM/AAAA','DD/MM/YYYY')."));
        return data;
    }

    // The value as the column's type, bound as a parameter.
    QString valor(const CampoFiltro &campo, Forma forma, const QString &texto)
    {
        // recusa throws, so this never yields a string; the return type merely lets callers write
        // it as a return.
        const auto invalido = [&]() -> QString {
            recusa(QStringLiteral("O valor %1 não serve para o campo \"%2\".")
                       .arg(forma == Forma::Texto ? literalTexto(texto) : texto, campo.nome));
        };
        db::TFieldCategory categoria = db::CategoryOf(campo.tipo);
        if (categoria == db::TFieldCategory::Unknown)  // a computed column: the value's own form decides
            categoria = forma == Forma::Numero ? db::TFieldCategory::Float
                        : forma == Forma::Data ? db::TFieldCategory::DateTime
                                               : db::TFieldCategory::String;
        switch (categoria) {
        case db::TFieldCategory::DateTime: {
            // A bare number is not tried as a date. Quoted text and TO_DATE go through the same
            // conversion and differ only in the message given on failure.
            const auto d = forma == Forma::Numero ? std::nullopt : dataDoFiltro(texto);
            if (!d && forma == Forma::Data)
                recusa(QStringLiteral("Data inválida: %1. Use DD/MM/AAAA.").arg(texto));
            if (!d)
                return invalido();
            return parametro(*d, db::ftDate);
        }
        case db::TFieldCategory::Integer:
        case db::TFieldCategory::Float:
        case db::TFieldCategory::Currency:
        case db::TFieldCategory::Boolean: {
            // One comma or point is allowed, as the decimal separator and never for thousands:
            // '1.234' is read as 1.234, and '1.234,5' is refused.
            static const QRegularExpression numero(QStringLiteral("^-?\\d+([.,]\\d+)?$"));
            const QString t = texto.trimmed();
            if (forma == Forma::Data || !numero.match(t).hasMatch())
                return invalido();
            QString ponto = t;
            ponto.replace(u',', u'.');
            if (categoria == db::TFieldCategory::Currency) {
                const auto c = rtl::Currency::parse(ponto);
                if (!c)
                    return invalido();
                return parametro(QVariant::fromValue(*c), db::ftCurrency);
            }
            bool ok = false;
            // A whole number is bound as an integer. One too large for 64 bits fails in toLongLong
            // and goes on to the conversion to double, with the loss of precision that brings.
            if (!ponto.contains(u'.')) {
                const qint64 inteiro = ponto.toLongLong(&ok);
                if (ok)
                    return parametro(inteiro, db::ftInteger);
            }
            const double real = ponto.toDouble(&ok);
            if (!ok)
                return invalido();
            return parametro(real, db::ftFloat);
        }
        // A number compared with a text column is bound exactly as typed, so 12,5 becomes the text
        // "12,5" with its comma.
        default:
            if (forma == Forma::Data)
                return invalido();
            return parametro(texto, db::ftString);
        }
    }

    // Stores the value and returns its placeholder. The counter only grows, so the names given
    // here differ from each other; names already in the statement are skipped. With PVALORFILTRO1
    // in use, the first value gets pValorFiltro2.
    QString parametro(const QVariant &v, db::TFieldType tipo)
    {
        QString nome;
        do
            nome = QStringLiteral("pValorFiltro%1").arg(++m_contador);
        while (m_emUso.contains(nome.toUpper()));
        m_parametros.push_back({nome, tipo, v});
        return u':' + nome;
    }

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    const std::vector<CampoFiltro> &m_campos;
    QSet<QString> m_emUso;
    std::vector<FiltroParametro> m_parametros;
    int m_contador = 0;
};

// Only a surrounding pair is removed, and doubled quotes inside it become single; text without the
// pair comes back unchanged.
QString semAspas(const QString &s)
{
    if (s.size() >= 2 && s.startsWith(u'"') && s.endsWith(u'"'))
        return s.mid(1, s.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return s;
}

} // namespace

CriterioTraduzido traduzCriterio(const QString &criterio, const std::vector<CampoFiltro> &campos,
                                 const QStringList &nomesEmUso)
{
    return Leitor(criterio, campos, nomesEmUso).le();
}

QString traduzOrdem(const QStringList &itens, const std::vector<CampoFiltro> &campos)
{
    QStringList out;
    for (const QString &item : itens) {
        // Quotes are stripped here and again after the suffix is cut, so "NOME desc" quoted as a
        // whole and "NOME" desc with only the name quoted both lead to NOME, descending.
        QString nome = semAspas(item.trimmed());
        bool desc = false;
        if (nome.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive)) {
            desc = true;
            nome = semAspas(nome.chopped(5).trimmed());
        }
        const CampoFiltro *campo = procuraCampo(campos, nome);
        if (!campo)
            recusa(QStringLiteral("O campo %1 da classificação não existe na lista.").arg(u'"' + nome + u'"'));
        out << quotedIdentifier(campo->nome) + (desc ? QStringLiteral(" desc") : QString());
    }
    return out.join(u',');
}

std::optional<QDate> dataDoFiltro(const QString &texto)
{
    // The padded form is tried first, then the short one, which admits 5/3/2026. An impossible day
    // such as 31/02/2026 fails both and gives no value.
    for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed(), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// The reverse of aspas: O'Brien becomes 'O''Brien', which the tokenizer reads back as O'Brien.
QString literalTexto(const QString &valor)
{
    QString dentro = valor;
    dentro.replace(u'\'', QStringLiteral("''"));
    return u'\'' + dentro + u'\'';
}

// Must keep the exact form that dataDeToDate accepts, or a date written into the criterion could
// not be read back.
QString literalData(const QDate &data)
{
    return QStringLiteral("TO_DATE('") + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("','DD/MM/YYYY')");
}

} // namespace quira::framework
