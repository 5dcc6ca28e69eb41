#pragma once
// The pieces the bank pages of the payment-modality screen are built from: rows of
// captioned controls bound to the modality row, and the sub-pages every bank repeats
// (favoured party, credit account, boleto with its bar-code layout, bills and taxes by
// bar code, taxes, vehicle taxes, Pix). A page file names its own controls and texts and
// calls these.

#include "src/modality/membros_modalidade.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QWidget;

namespace db {
class TDataSource;
}

namespace vcl {
class TDBCheckBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TTabSheet;
} // namespace vcl

namespace quira::modality::construcao {

// Text and stored value of a radio item.
using Opcoes = std::vector<std::pair<QString, QString>>;

// What the controls bind to.
struct Fontes {
    db::TDataSource *linha;  // the modality row
    db::TDataSource *grade;  // the bar-code layout grid
    db::TDataSource *modalidades, *finalidadesDoc, *complementos, *finalidadesTed;
};

// A column of rows inside a container; each row holds captioned controls side by side.
class Bloco {
public:
    explicit Bloco(QWidget *container);
    QWidget *container() const { return m_container; }
    // Ends the current row; the next control starts another.
    Bloco &linha();
    // A control with its caption above it (none when empty); `largura` fixes its width.
    template <class T>
    T *add(T *controle, const QString &rotulo = {}, int largura = 0)
    {
        poe(controle, rotulo, largura, nullptr);
        return controle;
    }
    // The same with the caption as a named label.
    template <class T>
    T *add(T *controle, vcl::TLabel *rotulo, int largura = 0)
    {
        poe(controle, {}, largura, rotulo);
        return controle;
    }
    // A control spanning the row, without caption.
    template <class T>
    T *cheio(T *controle)
    {
        linha();
        poeCheio(controle);
        linha();
        return controle;
    }
    void espaco();

private:
    void poe(QWidget *controle, const QString &rotulo, int largura, vcl::TLabel *nomeado);
    void poeCheio(QWidget *controle);
    QHBoxLayout *atual();
    QWidget *m_container;
    QBoxLayout *m_coluna;
    QHBoxLayout *m_linha = nullptr;
};

// --- named controls
vcl::TPanel *painel(const char *nome, QWidget *pai = nullptr);
vcl::TLabel *rotulo(const char *nome, const QString &texto);
vcl::TSpeedButton *botao(const char *nome, const QString &texto, const QString &dica = {});
vcl::TDBEdit *edit(const char *nome, db::TDataSource *ds, const char *coluna, bool maiusculas = false);
vcl::TDBText *texto(const char *nome, db::TDataSource *ds, const char *coluna);
vcl::TDBRadioGroup *radio(const char *nome, const QString &titulo, db::TDataSource *ds, const char *coluna,
                          const Opcoes &opcoes);
vcl::TRadioGroup *radioLivre(const char *nome, const QString &titulo, const QStringList &itens);
vcl::TDBComboBox *lista(const char *nome, db::TDataSource *ds, const char *coluna, const QStringList &itens);
vcl::TDBLookupComboBox *consulta(const char *nome, db::TDataSource *ds, const char *coluna);
vcl::TDBDateEdit *data(const char *nome, db::TDataSource *ds, const char *coluna);
vcl::TDBMemo *memo(const char *nome, db::TDataSource *ds, const char *coluna);
vcl::TDBCheckBox *marca(const char *nome, const QString &texto, db::TDataSource *ds, const char *coluna);
vcl::TEdit *editLivre(const char *nome, int tamanho);
vcl::TPageControl *subPaginas(const char *nome, QWidget *pai);
vcl::TTabSheet *aba(vcl::TPageControl *pc, const char *nome, const QString &titulo);
// Radio items from their texts and values.
Opcoes opcoes(const QStringList &textos, const QStringList &valores);

// --- the parts the banks repeat

// An entry of a bank's fixed modality list: its description and the code it stands for.
struct Lancamento {
    const char *descricao;
    const char *codigo;
};
QStringList descricoes(const std::vector<Lancamento> &lista);

// The modality list of the page, the value edit and the code it sets.
struct Cabecalho {
    const char *painel;
    vcl::TDBComboBox *lista = nullptr;       // fixed descriptions
    vcl::TDBLookupComboBox *consulta = nullptr;  // or the per-bank lookup
    const char *valor;
};
void cabecalho(Bloco &b, const Fontes &f, const Cabecalho &c, const QString &rotuloLista);

// Favoured party: the name panel and, inside or beside it, the person type and CPF/CNPJ.
struct Favorecido {
    const char *painel, *nome;
    const char *painelDados, *pessoa, *documento;
    bool dadosDentro;  // the data panel sits inside the name panel
};
void favorecido(Bloco &b, const Fontes &f, const Favorecido &d);

// The supplier's account on a credit sub-page.
struct Conta {
    const char *banco, *psqBanco, *nomeBanco;
    const char *agencia, *digitoAgencia, *conta, *digitoConta;
    // Captions of the agency and account edits, when the rules switch them.
    const char *rotuloAgencia = "", *rotuloDigitoAgencia = "", *rotuloConta = "", *rotuloDigitoConta = "";
};
void conta(Bloco &b, const Fontes &f, const Conta &c);

// A boleto sub-page from its members: supplier bank, bar-code type, layout, code, lamp,
// clear button and the layout grid with its value edit.
void boleto(vcl::TTabSheet *aba, const Fontes &f, const PaginaBoleto &p);
// A bills-and-taxes sub-page by bar code.
void contasTributos(vcl::TTabSheet *aba, const Fontes &f, const PaginaContasTributos &p);

// The tax panels of a "Tributo" sub-page, named after the bank's suffix.
struct Tributo {
    const char *sufixo;
    // Real names its exercise panel and label without the suffix.
    bool exercicioSemSufixo = false;
    bool honorarioCodigoReferencia = false;  // Itaú and Bradesco CNAB 240
    bool dividaAtiva = true;
};
void tributo(Bloco &b, const Fontes &f, const Tributo &t);
// Taxpayer identification, name and revenue code of a tax sub-page. Some banks' pages
// store a CNPJ as 2 and a CPF as 1. The row stays open for the page's own controls.
void contribuinte(Bloco &b, const Fontes &f, bool cnpjComoDois, const char *receita = nullptr);
// A vehicle-tax sub-page.
void ipva(Bloco &b, const Fontes &f, const char *sufixo, bool novoRenavam);

// The service type, its complement and the TED purpose from the bank's lookups.
struct ListasDoBanco {
    const char *finalidadeDoc, *complemento, *finalidadeTed;
};
void listasDoBanco(Bloco &b, const Fontes &f, const ListasDoBanco &n);

// The tax sub-page of the banks whose modalities come from the database.
struct TributoDoBanco {
    const char *rotuloReferencia, *referencia;
    const char *rotuloCodigo, *codigo, *psqCodigo, *descricaoCodigo;
    const char *rotuloExercicio, *exercicio;
};
void tributoDoBanco(Bloco &b, const Fontes &f, const TributoDoBanco &t);

// A Pix key: its kind, the key, and on some pages the QR code, account type and purpose.
struct Pix {
    const char *tipoChave, *chave;
    const char *qrCode = nullptr, *tipoConta = nullptr, *finalidade = nullptr;
    bool dadosBancarios = false;  // Banrisul also pays by the account ("05")
};
void pix(Bloco &b, const Fontes &f, const Pix &p, const Opcoes &finalidades = {});

// The payment form of the pages that send one ("01" debit in account ...).
vcl::TDBRadioGroup *formaPagamento(const char *nome, const Fontes &f);

// The "Tipo do Serviço" choices of the credit and boleto sub-pages.
extern const Opcoes kTiposConta;
extern const Opcoes kTiposPessoa;
extern const Opcoes kTiposChavePix;
extern const Opcoes kTiposContaPix;

} // namespace quira::modality::construcao
