#pragma once
// A bank's bar-code layout applied to a payment-modality row: the layout rows of a
// bar-code type and kind, the cutting of a code into the row's columns by them, and the
// small grid under a boleto page's bar-code edit that shows those columns and takes
// corrections back into the row. Widget-free: the screen shows the refusals and binds
// its controls to the grid.

#include "src/modality/codigo_barras.h"

#include "platform/db/mem_table.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class TDataSet;
}

namespace quira::modality {

// One row of QUIRA_FIN.V_CONFIG_BOLETO: the stretch POSICAO..POSICAO+TAMANHO-1 of the
// code fills the column NOME_CAMPO.
struct LinhaLeiaute {
    int ordem = 0;
    QString descricao;
    QString nomeCampo;
    int posicao = 0;
    int tamanho = 0;
};

// The rows of the type and kind, in ORDEM order (type and kind bound). A null type
// has none.
QList<LinhaLeiaute> LeLinhasLeiaute(const QVariant &idTipoCodBar, TipoLeiaute tipo);
// The last position the rows reach (0 without rows).
int PosicaoMaxima(const QList<LinhaLeiaute> &linhas);

// What a cut writes, column by column in the order the layout first names them.
struct CorteCodigo {
    QString recusa;  // the code is shorter than the layout: the error to show
    QList<QPair<QString, QString>> valores;
};

// Cuts `codigo` by the rows, with the column types of `linha`. Every value is computed
// before anything is written: a stretch a column cannot take raises EConvertError, a
// name that is not a column of the row the data set's error. The row's keys are never
// cut into, whatever rows were stored.
CorteCodigo CortaCodigo(const QList<LinhaLeiaute> &linhas, const QString &codigo, const db::TDataSet &linha);
// Clears every column the layout named and writes the cut's values (nothing after a
// refusal).
void GravaCorte(db::TDataSet &linha, const CorteCodigo &corte);
// What became of a code handed to the layout.
struct AplicacaoLeiaute {
    enum Situacao {
        Ignorado,     // empty, or the single "!": nothing cut
        Invalido,     // not a sound code: `recusa` is the error to show, nothing cut
        Curto,        // shorter than the layout: `recusa` is the error to show, nothing cut
        Cortado,      // cut into the row (nothing when the kind has no rows)
        CortadoGeral, // a slip without a layout of its own, cut by the general one: `aviso` says so
        Arrecadacao,  // a utility or tax code, split by its own rule (AplicaCodigoArrecadacao)
    };
    Situacao situacao = Ignorado;
    QString recusa;
    QString aviso;
    bool cortado() const { return situacao == Cortado || situacao == CortadoGeral; }
    // The grid shows the row again after a cut, and after a code the layout found short.
    bool recarregaGrade() const { return cortado() || situacao == Curto || situacao == Arrecadacao; }
};
// The cut on the row (in edit or insert state) by the layout of its ID_TIPO_CODBAR and
// that kind, read from the database. The code is taken as it is.
AplicacaoLeiaute AplicaLeiauteCodBar(db::TDataSet &linha, const QString &codigo, TipoLeiaute tipo);

// The columns a slip's cut fills for a bar-code type: those its layout names, of either
// kind, but the row's keys (the general layout's for a type without rows, or none), and
// the slip's due date.
QStringList ColunasDoLeiaute(const QVariant &idTipoCodBar);
// Whether a column the row's layout names holds a value: the row carries a cut code.
bool TemCorteBoleto(const db::TDataSet &linha);
// Clears every column the row's layout names, so that a code replaced, cleared or paid
// another way leaves none of its parts behind (an amount the row's checks would hold
// against the title, the bank of a slip no longer paid).
void LimpaCorteBoleto(db::TDataSet &linha);

// A utility or tax code (44 digits starting with 8) carries no bank's fields: a bank's
// boleto layout would read its segment as a bank and its company code as an amount.
// It is split as the banking federation lays it out (DecompoeCodBarArrecadacao): what an
// earlier code cut is cleared, the code and its 48-digit typed line are kept, with its
// amount in reais as the row's value and the due date it carries (none before
// `dataEmissao`).
AplicacaoLeiaute AplicaCodigoArrecadacao(db::TDataSet &linha, const QString &codigoBarras, const QDate &dataEmissao);

// The kind whose layout rows cut a code entered as `tipo`: its own when the type has rows
// of it; for a typed line of a type laid out only for its bar code, the bar code's (the
// line rebuilt into its bar code carries the same fields). None without rows of either.
// The grid shows the fields of that kind.
std::optional<TipoLeiaute> TipoDoCorte(const QVariant &idTipoCodBar, TipoLeiaute tipo);

// Enter in a boleto page's bar-code edit, and leaving it in typed-line mode: the code is
// checked (RecusaCodigoBoleto) and only a sound one is cut, so neither a scan nor a
// typed code reaches the row unchecked. The text is the code's digits (CodigoDigitado).
// A slip's code is cut by the kind TipoDoCorte gives; one whose type has no layout to
// cut it (or the row no type) by the layout every boleto shares (leiaute_geral), and the
// result's `aviso` names the bank or the type whose own fields were not cut. Every slip
// cut gives the row the due date of its factor, the nearest today or `vencimentoTitulo`.
// A utility code goes to AplicaCodigoArrecadacao (its dates read by `dataEmissao`), but
// on a modality of bank slips (`somenteBoleto`), which it would contradict: it is refused
// there by its kind.
AplicacaoLeiaute EntraCodigoBoleto(db::TDataSet &linha, const QString &texto, TipoLeiaute tipo,
                                   const QDate &dataEmissao = {}, bool somenteBoleto = false,
                                   const QDate &vencimentoTitulo = {});
// The refusal of a utility code on a modality of bank slips.
QString RecusaArrecadacaoNoBoleto();
// What a boleto page answers a code or a bar-code type given before the boleto's bank.
QString InformeBancoDoBoleto();
// The bank a slip's code (its bar code or typed line, sound) was issued by: its first
// three digits as a number; 0 for a utility code or a code that is not sound.
int BancoDoCodigoBoleto(const QString &texto, TipoLeiaute tipo);
// What the screen tells when a slip's code is of another bank than the one the page named.
QString AvisoBancoDoCodigo(int bancoDoCodigo, const QVariant &bancoInformado);

// --- the layout grid (Q_Grid) -----------------------------------------------------

struct CampoGrade {
    QString descricao;  // DESCRICAO_CAMPO
    QString valor;      // VALOR_CAMPO
    QString nomeCampo;  // NOME_CAMPO
};

// How the grid shows a column: a floating-point number as "0.##" in the module's
// number format (so null shows "0"), anything else as its text, one blank for none.
QString ValorCampoGrade(const db::TField &campo);

// The in-memory grid: three text columns, rows only from a load (inserting aborts
// silently), nothing written anywhere by itself.
class TGradeCamposBoleto : public db::TMemTable {
public:
    TGradeCamposBoleto();
    // Closes the grid and, when there are fields, opens it with them.
    void Carrega(const QList<CampoGrade> &campos);

private:
    bool m_carregando = false;
};

// Reloads the grid for the row's ID_TIPO_CODBAR and kind, with the row's current
// values, and the slip's due date after them once the row has one. A slip no layout of
// its type cuts shows the general layout's fields once they hold a value; a row without
// a type and without them leaves the grid as it is.
void CarregaCamposBoleto(TGradeCamposBoleto &grade, const db::TDataSet &linha, TipoLeiaute tipo);
// The grid's value back into the row's column: the current grid row, or every row
// (the grid then stands after its last row). Only while the row is edited or inserted
// and the grid holds rows. A value still showing a null column's placeholder leaves the
// column null: a blank or a 0 there would pass the row's required checks and defaults.
void SetaValorCampoBoleto(db::TDataSet *linha, TGradeCamposBoleto &grade, bool todosCampos);

} // namespace quira::modality
