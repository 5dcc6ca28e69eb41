<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>quirafin</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date/time is very different from the local computer's.</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Espanhol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Inglês</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Financeiro</source>
        <translation>Finance</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
</TS>
