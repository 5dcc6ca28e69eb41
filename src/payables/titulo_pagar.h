#pragma once
// TF_Titulo_Pagar: the payable-title list that ex_titulo_pagar opens. It searches the
// titles through Q_TituloPagar, shows them coloured by state, and creates, alters,
// shows and deletes them through its one detail screen, which edits the list's
// current row in place.

#include "src/framework/entry_grid2.h"
#include "src/payables/titulo_pagar_busca.h"

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

#include <QImage>
#include <memory>
#include <vector>

namespace vcl {
class TCheckBox;
class TComboBox;
class TEdit;
class TRadioButton;
class TDBGrid;
} // namespace vcl

namespace report {
class DataSource;
class Report;
} // namespace report

namespace quira::payables {

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

// The receipt layout the installation chose: 'A' to 'F' (anything unknown is 'A').
char LeiauteDoRecibo();

class TF_Titulo_Pagar : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget *parent = nullptr);
    ~TF_Titulo_Pagar() override;

    QString sql_titulo_pagar;
    QString v_origem;

    db::TQuery Q_TituloPagar;
    db::TUpdateSQL UpdateSQL1;
    db::TDataSource DS_TituloPagar;
    db::TQuery Q_Empresa;
    db::TQuery Q_BloqueiaAlteracaoTitulo;

    vcl::TComboBox *Combo_Empresa;
    vcl::TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
    vcl::TComboBox *ComboBox1, *ComboBox2;
    vcl::TEdit *Word_Search;
    vcl::TRadioButton *RadioMaiuscula, *RadioMinuscula, *RadioIdentico;
    vcl::TSpeedButton *B_Pesquisa, *B_Recibo;
    vcl::TDBGrid *DBGrid1;
    TF_Titulo_Pagar_Detalhe *F_Titulo_Pagar_Detalhe = nullptr;
    // The receipt dialog and its layouts, for the list's whole life.
    TF_Titulo_Pagar_DataPagamento *F_Titulo_Pagar_DataPagamento = nullptr;
    void B_ReciboClick(QObject *sender);

    // True when a new title of origin "D" may take an issue date inside the window.
    bool habilitarDataEmissao(db::TDataSet &dataSet);
    // Writes `log` to the audit log when the installation keeps one, then empties it.
    void Registra_Log_Quira(QString &log, const QString &action, const QString &form);
    // The audit text of the current title as an alteration records it.
    QString DescricaoAlteracao();

    void FormCreate();
    void FormShow(QObject *sender) override;
    void FormDestroy();
    void FormKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift);
    void Combo_EmpresaCloseUp();
    void B_PesquisaClick(QObject *sender);
    void ComboBox1Change();
    void CheckBox2Click();
    void CheckBox4Click();
    void B_NovoClick(QObject *sender);
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;
    void DBGrid1MouseUp();

    void Q_TituloPagarBeforeOpen(db::TDataSet &dataSet);
    void Q_TituloPagarAfterOpen(db::TDataSet &dataSet);
    void Q_TituloPagarAfterScroll(db::TDataSet &dataSet);
    void Q_TituloPagarAfterInsert(db::TDataSet &dataSet);
    void Q_TituloPagarBeforePost(db::TDataSet &dataSet);
    void Q_TituloPagarAfterEdit(db::TDataSet &dataSet);
    void Q_TituloPagarAfterPost(db::TDataSet &dataSet);
    void Q_TituloPagarBeforeDelete(db::TDataSet &dataSet);

    // The search settings as the boxes show them.
    PesquisaTitulo pesquisaAtual() const;
    int empresaEscolhida() const;
    // The listing of the list's rows as it prints (ppRelatorio).
    std::unique_ptr<report::Report> ppRelatorio();

    // The width the "PagFor" column returns to.
    static constexpr int kLarguraPagFor = 40;
    static constexpr int kColunaPagFor = 10;
    // The search box never gets narrower than a few words.
    static constexpr int kLarguraMinimaBusca = 160;

private:
    void montaTela();
    void montaGrade();
    void reabreEmpresas();
    void reabreBloqueio(const QVariant &empresa);
    void abreComParametrosDaTela(bool comRetorno);
    void origensDoDetalhe(db::TDataSet &dataSet);
    void entregaSelecionadas(const std::vector<db::TBookmark> &selecionadas, const db::TBookmark &atual);
    void mostraNovoGravado();
    // The key of the new title the detail screen last saved, and whether a post under way
    // writes a new one.
    QVariant m_novoGravado;
    bool m_postandoNovo = false;
    QImage m_logotipo;
    bool m_logotipoLido = false;
};

// The one list while ex_titulo_pagar runs; the detail and the other screens reach the
// list through it.
extern TF_Titulo_Pagar *F_Titulo_Pagar;

} // namespace quira::payables
