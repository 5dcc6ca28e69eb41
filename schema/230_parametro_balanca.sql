-- The peripherals of a workstation, per company: the serial port of its bar-code reader.
-- The station is the client machine's name in capitals.
CREATE TABLE QUIRA_PCP.PARAMETRO_BALANCA (
    CODIGO_EMPRESA         INTEGER NOT NULL,
    ESTACAO                VARCHAR2(60) NOT NULL,
    PORTA_LEITOR           VARCHAR2(100),
    BITS_SEGUNDOS_LEITOR   INTEGER,
    BITS_DADOS_LEITOR      INTEGER,
    BITS_PARADA_LEITOR     NUMBER,
    PARIDADE_LEITOR        VARCHAR2(20),
    CONTROLE_FLUXO_LEITOR  VARCHAR2(20),
    PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);
