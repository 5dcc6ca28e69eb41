-- Rows the host leaves for the module before it hands over its connection
-- (connection parameters named "*BDE*" + parameter name) and other session values.
CREATE TABLE QUIRA.QUIRA_SESSION (
    NAME     VARCHAR2(100),
    C_VALUE  VARCHAR2(2000),
    N_VALUE  NUMBER
);
