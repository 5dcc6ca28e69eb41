/*
 * Turns a boleto code into column values of a payment row and keeps a small in-memory grid that
 * shows those values and takes corrections back. EntraCodigoBoleto is the main path: it checks the
 * text, rebuilds the bar code, sends utility codes to their own split and picks the layout that
 * cuts a slip. Cutting has two steps: CortaCodigo computes the texts without touching the row,
 * then GravaCorte writes them, so a failed conversion leaves no half-cut row. The row's
 * ID_TIPO_CODBAR is the shared key: cutting, clearing and the grid look up their columns by it.
 * CarregaCamposBoleto fills the grid from the row, and SetaValorCampoBoleto writes grid values
 * back.
 */
#include "src/modality/leiaute_codbar.h"

#include "src/modality/campo_layout.h"
#include "src/modality/leiaute_geral.h"

#include "platform/db/convert.h"
#include "platform/db/query.h"
#include "platform/report/display_format.h"
#include "platform/rtl/abort.h"

#include <algorithm>
#include <cmath>

namespace quira::modality {

namespace {

// LeLinhasLeiaute reads these columns by index, so the select list must keep this order.
// SEQUENCIAL_CONFIG_BOLETO settles rows that share an ORDEM, which matters when two stretches are
// joined in one column.
const char *const kSqlLinhasLeiaute =
    "SELECT ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO FROM QUIRA_FIN.V_CONFIG_BOLETO"
    " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND TIPO = :tipo ORDER BY ORDEM, SEQUENCIAL_CONFIG_BOLETO";

// One grid row per field of the layout, in the order the layout first names it.
const char *const kSqlCamposGrade =
    "SELECT DESCRICAO, NOME_CAMPO FROM QUIRA_FIN.V_CONFIG_BOLETO"
    " WHERE NVL(ID_TIPO_CODBAR, 0) = :id_tipo_codbar AND TIPO = :tipo"
    " GROUP BY DESCRICAO, NOME_CAMPO ORDER BY MIN(ORDEM), MIN(SEQUENCIAL_CONFIG_BOLETO)";

// There is no TIPO filter here: clearing must reach the columns of both kinds, since the row may
// have been cut by either.
const char *const kSqlColunasLeiaute =
    "SELECT DISTINCT NOME_CAMPO FROM QUIRA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :id_tipo_codbar";

const char *const kSqlTiposLeiaute =
    "SELECT DISTINCT TIPO FROM QUIRA_FIN.V_CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :id_tipo_codbar";
const char *const kSqlDescricaoDoTipo = "SELECT DESCRICAO FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar";
const char *const kSqlNomeBanco = "SELECT NOME FROM QUIRA_FIN.BANCO WHERE CODIGO_BANCO = :codigo_banco";

// The closing \r lets kCorteGeral follow on a line of its own; avisoLeiauteGeral joins the two.
const QString kBancoSemTipo =
    QStringLiteral("Atenção! O banco %1 não tem tipo de código de barras padrão cadastrado.\r");
const QString kTipoSemLeiaute = QStringLiteral("Atenção! O tipo de código de barras %1 não tem leiaute cadastrado.\r");
const QString kSemTipo = QStringLiteral("Atenção! O boleto não tem tipo de código de barras.\r");
const QString kCorteGeral = QStringLiteral(
    "O código foi cortado pelas posições que todo boleto tem: banco, moeda, dígito verificador, fator de "
    "vencimento (o vencimento), valor e campo livre. Nada próprio do banco, como carteira e nosso número, foi cortado "
    "do campo livre.");
// %1 is the bank read from the code and %2 the bank given on the page, in the order
// AvisoBancoDoCodigo passes them.
const QString kOutroBanco = QStringLiteral(
    "Atenção! O código de barras é de um boleto do banco %1, e não do banco informado (%2).\r"
    "O banco do boleto passa a ser o do código, e o código é cortado pelo leiaute desse banco.");

// The one column whose first stretch is read as cents; see textoComTrecho.
const QString kValorDocumento = QStringLiteral("VALOR_DOCUMENTO");
const QString kArrecadacaoNoBoleto = QStringLiteral(
    "Atenção! O código começa com 8: é de conta de concessionária ou de tributo, não de boleto de banco.\r"
    "Escolha a forma de lançamento de concessionárias ou de contas e tributos com código de barras.");

bool pontoFlutuante(db::TFieldType tipo) { return tipo == db::ftFloat || tipo == db::ftCurrency; }

// Guards the row's key columns against stored layout rows that name them. The name is trimmed and
// compared without case, so a differently typed key is still caught.
bool campoProtegido(const QString &nome)
{
    return CamposChaveModalidade().contains(nome.trimmed(), Qt::CaseInsensitive);
}

// Numbers are rounded as exact amounts; beyond their range (a long stretch cut into a
// numeric column) the double is all there is.
bool cabeEmValor(double valor) { return std::fabs(valor) < 9e14; }

// "0.##" as the module writes numbers (decimal comma, half away from zero).
QString numeroDaGrade(double valor)
{
    if (!cabeEmValor(valor))
        return db::convert::floatToText(std::round(valor * 100) / 100);
    return report::formatNumber(rtl::Currency::fromDouble(valor), QStringLiteral("0.##"));
}

// The stretch of the code a row names; a position before the first counts from it.
QString trecho(const QString &codigo, const LinhaLeiaute &linha)
{
    // Layout positions count from 1 and mid() from 0: position 6 with length 4 becomes mid(5, 4).
    // A length of zero or less gives an empty text, which GravaCorte turns into a cleared column.
    return linha.tamanho <= 0 ? QString() : codigo.mid(std::max(linha.posicao, 1) - 1, linha.tamanho);
}

// The amount of a boleto is written in cents.
QString valorDocumento(const QString &trecho)
{
    // "0000012345" is read as 12345 and comes out as the text of 123.45.
    const double centavos = db::convert::textToFloat(trecho);
    if (!cabeEmValor(centavos))
        return db::convert::floatToText(centavos / 100);
    // The division is done in Currency, so the cents stay exact; the double is used just to print
    // the result.
    return db::convert::floatToText((rtl::Currency::fromDouble(centavos) / 100).toDouble());
}

// What a column holds once a stretch is cut into it: the first stretch on its own (a
// boleto's amount in cents), a later one after what the column then holds.
QString textoComTrecho(const db::TField &campo, const QVariant &atual, const QString &trecho)
{
    // Null means that no stretch has reached the column yet, or that the earlier one was itself
    // kept as null. In both cases there is nothing to join to.
    if (atual.isNull())
        return campo.FieldName().compare(kValorDocumento, Qt::CaseInsensitive) == 0 ? valorDocumento(trecho) : trecho;
    // The join uses the number as it reads, not the digits first cut: "0012" is kept as 12, so a
    // following "34" gives "1234" and the leading zeros are gone.
    if (pontoFlutuante(campo.DataType()))
        return numeroDaGrade(db::convert::toFloat(atual)) + trecho;
    return db::convert::toText(atual, campo.DataType()) + trecho;
}

// Serves the two statements that filter by both type and kind. TIPO is matched against the numeric
// value of the enum, so renumbering TipoLeiaute would select other rows.
void preparaParametros(db::TQuery &q, const QVariant &idTipoCodBar, TipoLeiaute tipo)
{
    q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetValue(idTipoCodBar);
    q.ParamByName(QStringLiteral("tipo"))->SetAsInteger(int(tipo));
}

// Blank text counts as no value too, so a type or bank column holding just spaces is handled like
// a null one.
bool semValor(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The first column of the one-parameter statement, empty when it finds no row.
QString primeiroValor(const char *sql, const QString &parametro, const QVariant &valor)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(sql));
    q.ParamByName(parametro)->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields[0]->AsString();
}

// "237 - BANCO BRADESCO SA", as the clerk knows the bank.
QString bancoComNome(const QVariant &codigo)
{
    // The code is rounded to a whole number before printing, so a bank held as a floating-point
    // 237 prints without decimals. If no name is found, the number stands alone.
    const QString numero = QString::number(qlonglong(std::llround(db::convert::toFloat(codigo))));
    const QString nome = primeiroValor(kSqlNomeBanco, QStringLiteral("codigo_banco"), codigo).trimmed();
    return nome.isEmpty() ? numero : numero + QStringLiteral(" - ") + nome;
}

// Why a slip's code was cut by the general layout: the row's bank has no default type,
// its type has no rows, or the row names neither.
QString avisoLeiauteGeral(const db::TDataSet &linha)
{
    // EntraCodigoBoleto calls this after the cut is written, so the bank named is the one the row
    // holds by then.
    const QVariant tipo = linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value();
    if (semValor(tipo)) {
        // FindField is used because a row may lack the bank column; the notice then falls back to
        // the one that names no bank.
        const db::TField *banco = linha.FindField(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
        if (!banco || semValor(banco->Value()))
            return kSemTipo + kCorteGeral;
        return kBancoSemTipo.arg(bancoComNome(banco->Value())) + kCorteGeral;
    }
    const QString numero = QString::number(qlonglong(std::llround(db::convert::toFloat(tipo))));
    const QString descricao = primeiroValor(kSqlDescricaoDoTipo, QStringLiteral("id_tipo_codbar"), tipo).trimmed();
    return kTipoSemLeiaute.arg(descricao.isEmpty() ? numero : numero + QStringLiteral(" - \"") + descricao + u'"')
           + kCorteGeral;
}

// The due date of a slip's factor (positions 6-9 of its bar code); none for a slip
// without one.
void poeVencimento(db::TDataSet &linha, const QString &codigoBarras, const QDate &vencimentoTitulo)
{
    db::TField *vencimento = linha.FindField(kColunaVencimentoBoleto);
    if (!vencimento)
        return;
    const QDate data = VencimentoDoFator(codigoBarras.mid(5, 4), vencimentoTitulo);
    // An invalid date clears the column instead of leaving it, otherwise a slip without a due date
    // would keep the date of the code it replaces.
    if (data.isValid())
        vencimento->SetAsDate(data);
    else
        vencimento->Clear();
}

// The row holds a slip's whole bar code (every page keeps the code it cut).
bool temCodigoDeBoleto(const db::TDataSet &linha)
{
    // A 47-digit typed line does not pass, nor does a utility code, which starts with 8. The
    // general layout's fields are meaningful for a slip's 44-digit bar code.
    const db::TField *f = linha.FindField(QStringLiteral("CODIGO_BARRA_BOLETO"));
    const QString codigo = f ? f->AsString().trimmed() : QString();
    return codigo.size() == 44 && !codigo.startsWith(u'8')
           && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QList<LinhaLeiaute> LeLinhasLeiaute(const QVariant &idTipoCodBar, TipoLeiaute tipo)
{
    QList<LinhaLeiaute> linhas;
    // Returns before opening a query, so callers can pass the row's type without testing it first.
    if (idTipoCodBar.isNull() || idTipoCodBar.toString().trimmed().isEmpty())
        return linhas;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlLinhasLeiaute));
    preparaParametros(q, idTipoCodBar, tipo);
    q.Open();
    for (; !q.Eof(); q.Next())
        linhas.append({q.Fields[0]->AsInteger(), q.Fields[1]->AsString(), q.Fields[2]->AsString(),
                       q.Fields[3]->AsInteger(), q.Fields[4]->AsInteger()});
    return linhas;
}

int PosicaoMaxima(const QList<LinhaLeiaute> &linhas)
{
    // Positions count from 1, so a row at 20 with length 25 ends at 20 + 25 - 1 = 44. Starting
    // from 0 keeps the result from going negative.
    int maxima = 0;
    for (const LinhaLeiaute &l : linhas)
        maxima = std::max(maxima, l.posicao + l.tamanho - 1);
    return maxima;
}

// The row serves for its field names and types; its current values are not read. Joining therefore
// starts from empty columns, and cutting the same code twice gives the same texts instead of
// appending to the first cut.
CorteCodigo CortaCodigo(const QList<LinhaLeiaute> &linhas, const QString &codigo, const db::TDataSet &linha)
{
    CorteCodigo corte;
    const int maxima = PosicaoMaxima(linhas);
    // A code exactly as long as the furthest position passes, and a longer one passes with its
    // tail unused. Without rows nothing is refused and the cut is empty.
    if (!linhas.isEmpty() && codigo.size() < maxima) {
        corte.recusa = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                                      "parametrização desse banco!\rExistem campos parametrizados que vão até a posição "
                                      "%1 e o código de barras informado possui apenas %2 posições.")
                           .arg(maxima)
                           .arg(codigo.size());
        return corte;
    }
    // Works on a copy because the caller's list is const. The sort must be stable: rows with equal
    // ordem keep the order they arrived in, and that order decides how their stretches are joined.
    QList<LinhaLeiaute> emOrdem = linhas;
    std::stable_sort(emOrdem.begin(), emOrdem.end(),
                     [](const LinhaLeiaute &a, const LinhaLeiaute &b) { return a.ordem < b.ordem; });
    // One entry per target column: `texto` is what GravaCorte will write, and `valor` is that text
    // converted to the column's type, which the next stretch builds on.
    struct Coluna {
        const db::TField *campo;
        QString texto;
        QVariant valor;  // as the engine would keep it
    };
    std::vector<Coluna> colunas;
    for (const LinhaLeiaute &l : emOrdem) {
        if (campoProtegido(l.nomeCampo))
            continue;
        const db::TField *campo = linha.FieldByName(l.nomeCampo.trimmed());
        // Matching by field pointer rather than by name puts layout names that differ in
        // surrounding blanks into one entry.
        auto at = std::find_if(colunas.begin(), colunas.end(), [&](const Coluna &c) { return c.campo == campo; });
        if (at == colunas.end())
            at = colunas.insert(colunas.end(), Coluna{campo, {}, {}});
        at->texto = textoComTrecho(*campo, at->valor, trecho(codigo, l));
        // Converting here serves two ends: the next stretch of this column sees the typed value,
        // and a stretch the column cannot take raises its error while the row is still untouched.
        at->valor = db::convert::toEngine(at->texto, campo->DataType());
    }
    for (const Coluna &c : colunas)
        corte.valores.append({c.campo->FieldName(), c.texto});
    return corte;
}

void GravaCorte(db::TDataSet &linha, const CorteCodigo &corte)
{
    if (!corte.recusa.isEmpty())
        return;
    for (const auto &[nome, texto] : corte.valores) {
        db::TField *campo = linha.FieldByName(nome);
        // An empty stretch clears the column, so the value of an earlier code does not survive
        // under the new one.
        if (texto.isEmpty())
            campo->Clear();
        else
            campo->SetAsString(texto);
    }
}

AplicacaoLeiaute AplicaLeiauteCodBar(db::TDataSet &linha, const QString &codigo, TipoLeiaute tipo)
{
    if (codigo.isEmpty() || codigo == QLatin1String("!"))
        return {};
    const QList<LinhaLeiaute> linhas =
        LeLinhasLeiaute(linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value(), tipo);
    // The whole cut is computed before GravaCorte runs, so a code that is too short returns its
    // refusal with the row unchanged.
    const CorteCodigo corte = CortaCodigo(linhas, codigo, linha);
    if (!corte.recusa.isEmpty())
        return {AplicacaoLeiaute::Curto, corte.recusa};
    GravaCorte(linha, corte);
    return {AplicacaoLeiaute::Cortado, {}};
}

QStringList ColunasDoLeiaute(const QVariant &idTipoCodBar)
{
    QStringList colunas;
    if (!semValor(idTipoCodBar)) {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromLatin1(kSqlColunasLeiaute));
        q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetValue(idTipoCodBar);
        q.Open();
        for (; !q.Eof(); q.Next())
            if (const QString nome = q.Fields[0]->AsString().trimmed(); !nome.isEmpty() && !campoProtegido(nome))
                colunas.append(nome);
    }
    // Also reached when the type has rows but they name nothing except keys or blanks.
    if (colunas.isEmpty())
        colunas = ColunasLeiauteGeral();
    // poeVencimento fills this column whether or not the layout names it, so clearing has to
    // include it. The comparison ignores case to avoid listing it twice.
    if (!colunas.contains(kColunaVencimentoBoleto, Qt::CaseInsensitive))
        colunas.append(kColunaVencimentoBoleto);
    return colunas;
}

namespace {

// The columns come from the type the row holds now. Clear an old cut before changing
// ID_TIPO_CODBAR, or the columns looked up are those of the new type. Names the row has no column
// for are skipped, whereas CortaCodigo raises an error on them.
QList<db::TField *> camposDoCorte(const db::TDataSet &linha)
{
    QList<db::TField *> campos;
    for (const QString &nome : ColunasDoLeiaute(linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value()))
        if (db::TField *f = linha.FindField(nome))
            campos.append(f);
    return campos;
}

} // namespace

// The due date is among the columns examined, so a row holding just that date also counts as cut.
bool TemCorteBoleto(const db::TDataSet &linha)
{
    const QList<db::TField *> campos = camposDoCorte(linha);
    return std::any_of(campos.begin(), campos.end(), [](const db::TField *f) { return !f->IsNull(); });
}

void LimpaCorteBoleto(db::TDataSet &linha)
{
    for (db::TField *f : camposDoCorte(linha))
        if (!f->IsNull())
            f->Clear();
}

AplicacaoLeiaute AplicaCodigoArrecadacao(db::TDataSet &linha, const QString &codigoBarras, const QDate &dataEmissao)
{
    const CodBarArrecadacao r = DecompoeCodBarArrecadacao(codigoBarras, dataEmissao);
    // Tested before anything is cleared, so a refused code leaves the earlier cut in place.
    if (!r.recusa.isEmpty())
        return {AplicacaoLeiaute::Invalido, r.recusa};
    // Must come before the writes below: the layout may name columns this method fills, and
    // clearing afterwards would erase the new values.
    LimpaCorteBoleto(linha);
    const auto campo = [&linha](const char *nome) { return linha.FieldByName(QString::fromLatin1(nome)); };
    campo("CODIGO_BARRA_BOLETO")->SetAsString(r.codigo.codigoBarra);
    campo("LINHA_DIGITAVEL_BOLETO")->SetAsString(LinhaDigitavelArrecadacao(r.codigo));
    if (r.codigo.DataVencimento.isValid())
        campo("DATA_VENCIMENTO_BOLETO")->SetAsDate(r.codigo.DataVencimento);
    // Without an amount in reais, VALOR is not written and stays as the clearing above left it.
    if (const std::optional<rtl::Currency> valor = ValorEmReais(r.codigo))
        campo("VALOR")->SetAsCurrency(*valor);
    return {AplicacaoLeiaute::Arrecadacao, {}};
}

QString RecusaArrecadacaoNoBoleto() { return kArrecadacaoNoBoleto; }

QString InformeBancoDoBoleto() { return QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"); }

std::optional<TipoLeiaute> TipoDoCorte(const QVariant &idTipoCodBar, TipoLeiaute tipo)
{
    if (semValor(idTipoCodBar))
        return std::nullopt;
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QString::fromLatin1(kSqlTiposLeiaute));
    q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetValue(idTipoCodBar);
    q.Open();
    bool codigoBarra = false;
    for (; !q.Eof(); q.Next()) {
        // Rows of the kind asked for win at once; the loop goes on just to learn whether bar-code
        // rows exist as a fallback.
        if (q.Fields[0]->AsInteger() == int(tipo))
            return tipo;
        codigoBarra = codigoBarra || q.Fields[0]->AsInteger() == int(TipoLeiaute::CodigoBarra);
    }
    // The fallback works one way. A bar code whose type has rows only for the typed line gets no
    // kind, and EntraCodigoBoleto then cuts it by the general layout.
    if (tipo == TipoLeiaute::LinhaDigitavel && codigoBarra)
        return TipoLeiaute::CodigoBarra;
    return std::nullopt;
}

AplicacaoLeiaute EntraCodigoBoleto(db::TDataSet &linha, const QString &texto, TipoLeiaute tipo,
                                   const QDate &dataEmissao, bool somenteBoleto, const QDate &vencimentoTitulo)
{
    if (texto.isEmpty() || texto == QLatin1String("!"))
        return {};
    // The check comes before the conversion, so CodigoBarrasDoCodigo is given text that has
    // already passed.
    const QString recusa = RecusaCodigoBoleto(texto, tipo);
    if (!recusa.isEmpty())
        return {AplicacaoLeiaute::Invalido, recusa};
    // From here both kinds are handled through the bar code: its first digit separates utility
    // codes from slips, and its factor gives the due date.
    const QString codigoBarras = CodigoBarrasDoCodigo(texto, tipo);
    if (codigoBarras.startsWith(u'8')) {
        if (somenteBoleto)
            return {AplicacaoLeiaute::Invalido, kArrecadacaoNoBoleto};
        return AplicaCodigoArrecadacao(linha, codigoBarras, dataEmissao);
    }
    // A slip of a bank without a layout of its own is cut all the same by the positions
    // every boleto shares: its bank, amount and due date are what the bank pays it by.
    const std::optional<TipoLeiaute> corte =
        TipoDoCorte(linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value(), tipo);
    AplicacaoLeiaute r;
    if (corte) {
        // Positions belong to the kind of the layout rows. When the kind matches the one entered,
        // the text itself is cut; when a typed line falls back to bar-code rows, the rebuilt bar
        // code is cut instead.
        r = AplicaLeiauteCodBar(linha, *corte == tipo ? texto : codigoBarras, *corte);
    } else {
        // The order here matters: computing first lets a conversion error escape with the row
        // intact, clearing next removes parts of an earlier code that the general layout does not
        // name, and writing comes last.
        const CorteCodigo geral = CortaCodigo(LinhasLeiauteGeral(), codigoBarras, linha);
        LimpaCorteBoleto(linha);
        GravaCorte(linha, geral);
        r = {AplicacaoLeiaute::CortadoGeral, {}, avisoLeiauteGeral(linha)};
    }
    // Runs after the cut, so the date from the factor replaces whatever a layout row may have put
    // in that column. A code found too short is left out, as its row was not changed.
    if (r.cortado())
        poeVencimento(linha, codigoBarras, vencimentoTitulo);
    return r;
}

int BancoDoCodigoBoleto(const QString &texto, TipoLeiaute tipo)
{
    if (!RecusaCodigoBoleto(texto, tipo).isEmpty())
        return 0;
    const QString codigoBarras = CodigoBarrasDoCodigo(texto, tipo);
    // The number drops leading zeros: a code beginning "237" gives 237, and one beginning "001"
    // gives 1.
    return codigoBarras.startsWith(u'8') ? 0 : codigoBarras.left(3).toInt();
}

QString AvisoBancoDoCodigo(int bancoDoCodigo, const QVariant &bancoInformado)
{
    // Both texts go in through a single arg() call, so a percent sign inside the first bank's name
    // is not taken for the second placeholder.
    return kOutroBanco.arg(bancoComNome(bancoDoCodigo), bancoComNome(bancoInformado));
}

QString ValorCampoGrade(const db::TField &campo)
{
    // An amount reads as amounts read everywhere else, "2.345,67".
    if (pontoFlutuante(campo.DataType()) && campo.FieldName().startsWith(QLatin1String("VALOR"), Qt::CaseInsensitive)
        && cabeEmValor(campo.AsFloat()))
        return report::formatNumber(rtl::Currency::fromDouble(campo.AsFloat()), QStringLiteral("#,##0.00"));
    // Takes the remaining floating-point columns, and amounts too large for Currency, which
    // numeroDaGrade prints from the double.
    if (pontoFlutuante(campo.DataType()))
        return numeroDaGrade(campo.AsFloat());
    // SetaValorCampoBoleto compares the grid's text with this result to recognise an untouched
    // null column, so a change to the placeholder here takes effect there as well.
    const QString texto = campo.AsString();
    return texto.isEmpty() ? QStringLiteral(" ") : texto;
}

TGradeCamposBoleto::TGradeCamposBoleto()
{
    Name = QStringLiteral("Q_Grid");
    AddFieldDef(QStringLiteral("DESCRICAO_CAMPO"), db::ftString, 60);
    AddFieldDef(QStringLiteral("VALOR_CAMPO"), db::ftString, 255);
    // Links a grid row to its column in the payment row; SetaValorCampoBoleto writes back by this
    // name.
    AddFieldDef(QStringLiteral("NOME_CAMPO"), db::ftString, 30);
    // Appending passes through this handler too, so Carrega raises the flag while it adds rows. At
    // other times Abort cancels the insert without a message.
    BeforeInsert = [this](db::TDataSet &) {
        if (!m_carregando)
            rtl::Abort();
    };
}

void TGradeCamposBoleto::Carrega(const QList<CampoGrade> &campos)
{
    Close();
    // With no fields the grid stays closed, and SetaValorCampoBoleto then does nothing because it
    // tests Active().
    if (campos.isEmpty())
        return;
    Open();
    m_carregando = true;
    try {
        for (const CampoGrade &c : campos) {
            Append();
            FieldByName(QStringLiteral("DESCRICAO_CAMPO"))->SetAsString(c.descricao);
            FieldByName(QStringLiteral("VALOR_CAMPO"))->SetAsString(c.valor);
            FieldByName(QStringLiteral("NOME_CAMPO"))->SetAsString(c.nomeCampo);
            Post();
        }
    } catch (...) {
        // Without this reset, a failed load would leave the grid accepting inserts from then on.
        m_carregando = false;
        throw;
    }
    m_carregando = false;
    // Loading leaves the grid on its last row; going back to the first makes that the current row,
    // the one a single-row write-back uses.
    First();
}

void CarregaCamposBoleto(TGradeCamposBoleto &grade, const db::TDataSet &linha, TipoLeiaute tipo)
{
    const db::TField *idTipo = linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"));
    const bool semTipo = idTipo->AsString().trimmed().isEmpty();
    const std::optional<TipoLeiaute> corte = semTipo ? std::nullopt : TipoDoCorte(idTipo->Value(), tipo);
    QList<CampoGrade> campos;
    // Keys are skipped here too, so they are not offered for correction and cannot be written back
    // from the grid.
    const auto mostra = [&](const QString &descricao, const QString &nome) {
        if (!campoProtegido(nome))
            campos.append({descricao, ValorCampoGrade(*linha.FieldByName(nome.trimmed())), nome});
    };
    if (corte) {
        db::TQuery q(QStringLiteral("Data_Base"));
        q.SQL.SetText(QString::fromLatin1(kSqlCamposGrade));
        preparaParametros(q, idTipo->Value(), *corte);
        q.Open();
        for (; !q.Eof(); q.Next())
            mostra(q.Fields[0]->AsString(), q.Fields[1]->AsString());
    } else if (temCodigoDeBoleto(linha)) {
        for (const LinhaLeiaute &l : LinhasLeiauteGeral())
            mostra(l.descricao, l.nomeCampo);
    } else if (semTipo) {
        // Reached without a type and without a slip's code. A row that has a type but no layout
        // and no code falls through instead, and the empty list closes the grid.
        return;
    }
    // The date is added after other fields but does not open the grid by itself: with an empty
    // list it is left out.
    if (const db::TField *vencimento = linha.FindField(kColunaVencimentoBoleto);
        vencimento && !vencimento->IsNull() && !campos.isEmpty())
        mostra(kDescricaoVencimentoBoleto, kColunaVencimentoBoleto);
    grade.Carrega(campos);
}

void SetaValorCampoBoleto(db::TDataSet *linha, TGradeCamposBoleto &grade, bool todosCampos)
{
    // The state test comes first because the writes below need a row being edited or inserted;
    // when a condition fails, both row and grid are left untouched.
    if (!linha || (linha->State() != db::dsEdit && linha->State() != db::dsInsert) || !grade.Active() || grade.IsEmpty())
        return;
    const auto escreve = [&] {
        const QString nome = grade.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed();
        if (nome.isEmpty())
            return;
        db::TField *campo = linha->FieldByName(nome);
        QString valor = grade.FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString();
        // A null numeric column may show "0": leaving that "0" keeps the column null, while typing
        // "5" writes 5. A column that already has a value is written even when its text did not
        // change.
        if (campo->IsNull() && valor == ValorCampoGrade(*campo))
            return;
        // An amount shown with its thousands' points is read without them.
        if (pontoFlutuante(campo->DataType()) && valor.contains(u',') && valor.contains(u'.'))
            valor.remove(u'.');
        // "2.345,67" arrives here as "2345,67". Points are removed only when a comma is present as
        // well, so "2.345" is passed on as typed.
        campo->SetAsString(valor);
    };
    if (!todosCampos) {
        escreve();
        return;
    }
    for (grade.First(); !grade.Eof(); grade.Next())
        escreve();
}

} // namespace quira::modality
