-- Quintara - base de demonstração
-- Esquema do usuário VERGALIA: as tabelas que a atualização da base lê ou altera,
-- com as colunas que ela usa e algumas das que o ERP mantém ao lado delas.
-- Rodar com o quintara-sql antes de 02_dados.sql.

-- Filiais. A filial 1 é a instalação: seu nome identifica o cliente.
create table FIL (
  COD        NUMBER(3)        not null,
  NME        VARCHAR2(40)     not null,
  SGL        VARCHAR2(5),
  RAZ_SOC    VARCHAR2(80),
  CNPJ       VARCHAR2(18),
  INS_EST    VARCHAR2(20),
  CID        VARCHAR2(40),
  UF         CHAR(2),
  CTL_EST    VARCHAR2(3 CHAR) default 'Não' not null,
  DTA_CAD    DATE,
  constraint FIL_PK primary key (COD)
);

-- Configuração do sistema: uma linha só. VER_DAD guarda a versão dos dados cifrada.
create table CFG (
  COD        NUMBER(1)        not null,
  VER_DAD    VARCHAR2(40),
  DTA_ATU    DATE,
  OBS        VARCHAR2(200),
  constraint CFG_PK primary key (COD)
);

-- Parâmetros gerais do ERP.
create table PRM_GER (
  COD           NUMBER(1)        not null,
  PST_BKP       VARCHAR2(200),
  PST_NFE       VARCHAR2(200),
  EML_ADM       VARCHAR2(80),
  ALQ_FUN_RUR   NUMBER(5,2),
  DIA_BKP       NUMBER(3),
  constraint PRM_GER_PK primary key (COD)
);

-- Usuários do ERP.
create table USU (
  IDT        VARCHAR2(15)     not null,
  NME        VARCHAR2(60)     not null,
  ADM        VARCHAR2(3 CHAR) default 'Não' not null,
  BLQ        VARCHAR2(3 CHAR) default 'Não' not null,
  EML        VARCHAR2(80),
  DTA_CAD    DATE,
  constraint USU_PK primary key (IDT)
);

-- Sessões abertas do ERP: processo, usuário, computador, terminal, entrada.
create table USU_LOG (
  PID        NUMBER(7)        not null,
  USU        VARCHAR2(15),
  CPU        VARCHAR2(15)     not null,
  TRS        NUMBER(3),
  LGN        DATE,
  constraint USU_LOG_PK primary key (PID, CPU)
);

-- Catálogo de telas do ERP.
create table TEL (
  NUM        NUMBER(3)        not null,
  NME        VARCHAR2(30)     not null,
  DES        VARCHAR2(100),
  constraint TEL_PK primary key (NUM)
);

-- Acessos: qual usuário usa qual tela em qual filial.
create table USU_ACE (
  FIL_COD    NUMBER(3)        not null,
  USU_IDT    VARCHAR2(15)     not null,
  TEL_NUM    NUMBER(3)        not null,
  constraint USU_ACE_PK primary key (FIL_COD, USU_IDT, TEL_NUM)
);

create index USU_ACE_USU_IDX on USU_ACE (USU_IDT);

-- Origem da mercadoria (CST A): código, descrição e grupo de origem
-- (1 nacional, 2 estrangeira). Só estas três colunas, nesta ordem.
create table CST_A (
  COD        NUMBER(2)        not null,
  DES        VARCHAR2(60),
  ORI_COD    NUMBER(1),
  constraint CST_A_PK primary key (COD)
);

-- Clientes e fornecedores (produtores rurais inclusive).
create table CLI_FRN (
  COD        NUMBER(6)        not null,
  NME        VARCHAR2(60)     not null,
  RAZ_SOC    VARCHAR2(80),
  TPO        VARCHAR2(10),
  CNPJ_CPF   VARCHAR2(18),
  CID        VARCHAR2(40),
  UF         CHAR(2),
  LMT_CRD    NUMBER(12,2),
  DTA_CAD    DATE,
  constraint CLI_FRN_PK primary key (COD)
);

-- Produtos. TPO_COD: 1 fruta, 2 embalagem, 3 insumo, 6 defensivo agrícola.
create table PDT (
  COD        NUMBER(6)        not null,
  DES        VARCHAR2(60)     not null,
  ORI_COD    NUMBER(1),
  TPO_COD    NUMBER(2),
  CST_A_COD  NUMBER(2),
  UND        VARCHAR2(3),
  NCM        VARCHAR2(10),
  PSO_LIQ    NUMBER(12,3),
  constraint PDT_PK primary key (COD)
);

-- Romaneios de entrada de fruta: o que entrou (ENT_*) e o saldo guardado.
create table ROM (
  NUM          NUMBER(8)        not null,
  ENT_DTA      DATE             not null,
  FIL_COD      NUMBER(3)        not null,
  CLI_FRN_COD  NUMBER(6),
  PDT_COD      NUMBER(6),
  QDE          NUMBER(8),
  PSO_LIQ      NUMBER(14,4),
  PSO_BRU      NUMBER(14,4),
  ENT_QDE      NUMBER(8),
  ENT_PSO_LIQ  NUMBER(14,4),
  ENT_PSO_BRU  NUMBER(14,4),
  OBS          VARCHAR2(200),
  constraint ROM_PK primary key (NUM)
);

create index ROM_ENT_DTA_IDX on ROM (ENT_DTA, NUM);

create sequence ROM_SEQ start with 1007 increment by 1 nocache;

-- Baixas de romaneio (descarte, transferência, industrialização).
create table ROM_BXA (
  ROM_NUM    NUMBER(8)        not null,
  SEQ        NUMBER(4)        not null,
  DTA        DATE,
  QDE        NUMBER(8),
  PSO_LIQ    NUMBER(14,4),
  PSO_BRU    NUMBER(14,4),
  MTV        VARCHAR2(60),
  constraint ROM_BXA_PK primary key (ROM_NUM, SEQ)
);

-- Baixas de itens de pedido, pelo número do romaneio de onde a fruta saiu.
create table PDT_PED_ITE_BXA (
  PED_NUM    NUMBER(8)        not null,
  ITE        NUMBER(4)        not null,
  NUM        NUMBER(8)        not null,
  DTA        DATE,
  QDE        NUMBER(8),
  PSO_LIQ    NUMBER(14,4),
  PSO_BRU    NUMBER(14,4),
  constraint PDT_PED_ITE_BXA_PK primary key (PED_NUM, ITE, NUM)
);

create index PDT_PED_ITE_BXA_NUM_IDX on PDT_PED_ITE_BXA (NUM);
