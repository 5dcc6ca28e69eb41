#pragma once
// The search of the report parameter screens: it searches a caller-given SELECT as the
// newer search dialog does, can let the user tick several rows, and can keep to the
// active or the inactive rows. It answers with texts instead of one value.
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql =
//       "select 0 SEL, CODIGO, NOME, ATIVO from QUIRA_FIN.BANCO";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   if (auto codigos = F_PesquisaGlobal5Report->Open()) ...   // nothing on cancel
//
// The parameters go back to their defaults after every use, whatever its end, so a
// caller sets them before every Open.

#include "platform/db/update_sql.h"
#include "src/framework/pesquisa_global2.h"

#include <QStringList>
#include <optional>

namespace quira::framework {

struct TParametrosPesquisa {
    // In multi-select mode the first column must be SEL (0 or 1).
    QString Sql;
    // Multi-select: 0-based position of the column returned for each ticked row.
    int ResultField = 1;
    // 1-based, counted without SEL and without the active-flag column.
    int DefaultField = 2;
    // 1-based in "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
    int DefaultOperator = 3;
    // Column flagging a row active (1) or inactive (0); ATIVO when empty and the SELECT
    // names a column ATIVO.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    // Hides the two check boxes while still keeping to active rows and colouring.
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;

    vcl::TPanel *pnlAtivo;
    vcl::TCheckBox *chkAtivos, *chkInativos;
    vcl::TPanel *pnlMultiplasSelecao;
    vcl::TSpeedButton *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;
    QAction *Localizar1;
    // The grid's columns: the tick, nine data columns and the hidden active flag.
    static constexpr int kColunaSelecao = 0;
    static constexpr int kColunasDados = 9;
    static constexpr int kColunaAtivo = 10;

    // On OK: multi-select, the ResultField texts of the ticked rows in row order (of
    // the one row when the search found one); single, the texts of every column of the
    // chosen row. Nothing on cancel or failure; a failure is reported as any error is.
    std::optional<QStringList> Open();

    void Pesquisa() override;
    void b_SelecionarTodosClick(QObject *sender);
    void b_DesmarcarTodosClick(QObject *sender);
    void b_InverterSelecaoClick(QObject *sender);
    void chkAtivosClick(QObject *) { Pesquisa(); }
    void chkInativosClick(QObject *) { Pesquisa(); }
    // Ticks (multi-select) or unticks the current row.
    void marcaAtual(bool marcado);

    // The active-flag column in use for the current Open (empty when none).
    QString campoAtivo() const { return m_campoAtivo; }

protected:
    void gridDblClick() override;
    QString restricaoAdicional() const override;

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca como);
    void resetParametros() { parametrosPesquisa = TParametrosPesquisa(); }
    void montaQuery();
    void ligaColunas();
    QStringList resultado();
    std::optional<QStringList> abre();
    void estiloCelula(const vcl::GridRow &row, const vcl::TColumn &column, vcl::CellStyle &style) const;

    db::TUpdateSQL m_semGravacao;  // ticks stay in the cache: no statement writes them
    TParametrosPesquisa m_uso;     // the parameters of the running Open
    QString m_campoAtivo;
};

// The module's instance: created at start-up, owned by the application object, freed
// by LibExit. Null once it is gone.
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

} // namespace quira::framework
