// quira-host codbar [--tipo ID] [--linha] CODIGO: what the payment-modality screen makes
// of a code typed or scanned into a bar-code edit. A utility or tax code (starting with
// 8) is split into the blocks of its typed line, value and due date; a boleto's bar code
// (or typed line, --linha) is checked and cut by the layout of bar-code type ID, by
// default the default type of the code's bank, into the columns of a modality row. A
// refused code is told on standard error (status 1); otherwise "ok" and the result. The
// code may be given as the slip prints it: dots, spaces and hyphens are dropped.

#include "host/module_database.h"
#include "host/verb.h"
#include "host/verb_args.h"

#include "src/modality/codigo_barras.h"
#include "src/modality/leiaute_codbar.h"
#include "src/modality/tipo_codbar_padrao.h"

#include "platform/db/field.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"

#include <QTextStream>

namespace {

using namespace quira::modality;

const char *const kUso = "uso: quira-host codbar [--tipo ID] [--linha] CODIGO";

QString paraTerminal(QString texto) { return texto.replace(u'\r', u'\n'); }

QString reais(rtl::Currency valor) { return valor.toString(2).replace(u'.', u','); }

int arrecadacao(const QString &codigo)
{
    const CodBarArrecadacao r = DecompoeCodBarArrecadacao(codigo, QDate());
    if (!r.recusa.isEmpty())
        return host::failed(paraTerminal(r.recusa));
    const TCodBarFEBRABAN &c = r.codigo;
    QTextStream out(stdout);
    out << "ok\n";
    out << "bloco1=" << c.linhaDigitavelBloco1 << "\nbloco2=" << c.linhaDigitavelBloco2 << "\nbloco3="
        << c.linhaDigitavelBloco3 << "\nbloco4=" << c.linhaDigitavelBloco4 << "\n";
    out << "linha_digitavel=" << LinhaDigitavelArrecadacao(c) << "\n";
    out << "valor=" << reais(c.Valor) << (ValorEmReais(c) ? "" : " (não é valor em reais)") << "\n";
    out << "vencimento=" << (c.DataVencimento.isValid() ? c.DataVencimento.toString(QStringLiteral("dd/MM/yyyy")) : "")
        << "\n";
    return host::kVerbDone;
}

// An empty modality row, with the table's columns, on the layout's type.
void preparaLinha(db::TMemTable &linha, const QVariant &idTipo)
{
    db::TQuery colunas(QStringLiteral("Data_Base"));
    colunas.SQL.SetText(QStringLiteral("SELECT * FROM QUIRA_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0"));
    colunas.Open();
    linha.CopyFieldDefs(colunas);
    linha.Open();
    linha.Append();
    linha.FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(idTipo);
}

int boleto(const QString &codigo, TipoLeiaute tipo, QVariant idTipo)
{
    const QString recusa = RecusaCodigoBoleto(codigo, tipo);
    if (!recusa.isEmpty())
        return host::failed(paraTerminal(recusa));
    QTextStream out(stdout);
    if (idTipo.isNull()) {
        const double padrao = BuscaTipoCodBarPadrao(codigo.left(3).toInt());
        if (padrao <= 0) {
            out << "ok\n(o banco " << codigo.left(3) << " não tem tipo de código de barras padrão)\n";
            return host::kVerbDone;
        }
        idTipo = padrao;
    }
    db::TMemTable linha;
    preparaLinha(linha, idTipo);
    const AplicacaoLeiaute corte = AplicaLeiauteCodBar(linha, codigo, tipo);
    if (corte.situacao == AplicacaoLeiaute::Curto)
        return host::failed(paraTerminal(corte.recusa));
    out << "ok\n";
    // The columns as the grid under the screen's edit shows them.
    TGradeCamposBoleto grade;
    CarregaCamposBoleto(grade, linha, tipo);
    if (grade.Active())
        for (grade.First(); !grade.Eof(); grade.Next())
            out << grade.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString() << "="
                << grade.FieldByName(QStringLiteral("VALOR_CAMPO"))->AsString().trimmed() << "\n";
    return host::kVerbDone;
}

// Whether bar-code type `idTipo` is in the register.
bool tipoCadastrado(const QVariant &idTipo)
{
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) N FROM QUIRA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id"));
    q.ParamByName(QStringLiteral("id"))->SetValue(idTipo);
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}

int runCodbar(const host::HostOptions &options, const QStringList &args)
{
    const host::VerbArgs line(args, QLatin1String(kUso), {{"--tipo", true}, {"--linha", false}});
    if (line.positional().size() != 1)
        line.refuse();
    const TipoLeiaute tipo = line.has("--linha") ? TipoLeiaute::LinhaDigitavel : TipoLeiaute::CodigoBarra;
    const QVariant idTipo = line.has("--tipo") ? QVariant(line.number("--tipo", QStringLiteral("o tipo"))) : QVariant();
    // A typed line copied from the slip keeps the dots, spaces and hyphens it is printed with.
    const QString codigo = CodigoDigitado(line.positional().first());
    host::ModuleDatabase database(options);
    if (!idTipo.isNull() && !tipoCadastrado(idTipo))
        return host::failed(QStringLiteral("Tipo de código de barras %1 não cadastrado.").arg(idTipo.toLongLong()));
    if (tipo == TipoLeiaute::LinhaDigitavel && LinhaArrecadacao(codigo)) {
        const QString recusa = RecusaCodigoBoleto(codigo, tipo);
        if (!recusa.isEmpty())
            return host::failed(paraTerminal(recusa));
        return arrecadacao(CodigoBarrasDoCodigo(codigo, tipo));
    }
    if (codigo.startsWith(u'8') && tipo == TipoLeiaute::CodigoBarra)
        return arrecadacao(codigo);
    return boleto(codigo, tipo, idTipo);
}

} // namespace

QUIRA_HOST_VERB("codbar", "codbar [--tipo ID] [--linha] CODIGO",
                "confere um código de barras ou linha digitável e mostra o que o leiaute do banco corta dele",
                runCodbar);
