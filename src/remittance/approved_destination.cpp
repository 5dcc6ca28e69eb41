/*
 * Walks a batch's items and logs through the validator those whose title lacks an approval or
 * whose destination changed since. The data object decides both, answering empty when there is
 * nothing to report. A fault doesn't end the walk, so one pass covers later items too.
 */
#include "src/remittance/approved_destination.h"

namespace quira::remittance {

namespace run_messages {

QString destinoAlterado(const QString &titulo, const QStringList &colunas)
{
    // The log's text holds 500 characters: the first columns name the fault well enough.
    constexpr int kShown = 6;
    QStringList shown = colunas.mid(0, kShown);
    // Eight columns give six names and "e outros 2"; exactly six give no such ending.
    if (colunas.size() > kShown)
        shown << QStringLiteral("e outros %1").arg(colunas.size() - kShown);
    // Both texts go in with one arg call, so a "%2" inside the title is not itself replaced.
    return QStringLiteral("O destino do pagamento do título %1 mudou depois de aprovado (%2): o banco pagaria o que "
                          "ninguém aprovou. Caso necessário desfaça o processo de aprovação e aprove o título de novo.")
        .arg(titulo, shown.join(QStringLiteral(", ")));
}

QString semAprovacao(const QString &titulo, const QString &situacao)
{
    return QStringLiteral("O título %1 precisa de aprovação para ser pago e está %2: aprove-o antes de enviá-lo ao banco.")
        .arg(titulo, situacao);
}

} // namespace run_messages

void checkApprovedDestinations(Cursor &items, RemittanceData &data, ItemValidator &validator)
{
    // Leaves the cursor at its end: a later reader must call first() again.
    for (items.first(); !items.eof(); items.next()) {
        const Row &item = items.current();
        // A transfer between the company's own accounts pays no title.
        if (!titleItem(item))
            continue;
        if (const QString situacao = data.approvalLacking(item); !situacao.isEmpty())
            validator.log(item, run_messages::semAprovacao(itemTitle(item), situacao));
        // Tested apart from the approval, so one item can get both entries.
        if (const QStringList changed = data.destinationChanges(item); !changed.isEmpty())
            validator.log(item, run_messages::destinoAlterado(itemTitle(item), changed));
    }
}

} // namespace quira::remittance
