#pragma once
// A verb's command line read one way by every verb: its options ("--name value", or a
// bare "--flag"), each at most once, and its other arguments in their order. What the
// verb cannot take is a UsageError that says what was wrong (the option it does not
// know, the one given without its value or twice, the number that is not one) followed
// by the verb's usage, so main answers it with status 2.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>

namespace host {

class VerbArgs {
public:
    struct Option {
        const char *name;  // "--pagamento"
        bool takesValue;
    };

    VerbArgs(const QStringList &args, QString usage, std::initializer_list<Option> options);

    bool has(const char *name) const;
    // The option's value; empty when it was not given.
    QString value(const char *name) const;
    // The option's value as a whole number, `what` naming it in the message ("--pagamento
    // abc: o pagamento deve ser um número."); `fallback` when it was not given.
    qint64 number(const char *name, const QString &what, qint64 fallback = 0) const;
    const QStringList &positional() const { return m_positional; }
    const QString &usage() const { return m_usage; }

    // Ends the verb: `message`, then the usage.
    [[noreturn]] void refuse(const QString &message) const;
    // Ends the verb with the usage alone, for a line short of what the verb needs.
    [[noreturn]] void refuse() const;

private:
    QString m_usage;
    std::map<QString, QString> m_given;
    QStringList m_positional;
};

// `text` as a whole number; when it is not one (letters, a fraction, a number too big for
// 64 bits) a UsageError "abc: `what` deve ser um número." followed by `usage`.
qint64 wholeNumber(const QString &text, const QString &what, const QString &usage);

// The bank a remessa or retorno verb names: both take the same names, the exports' own
// spelling ("bradescocnab240") standing for the verbs' one ("bradesco-cnab240").
QString bankVerbName(const QString &argument);

} // namespace host
