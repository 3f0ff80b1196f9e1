-- Quintara - base de demonstração
-- Dados de um packing house de maçã da serra catarinense.

-- Filiais: a matriz e o packing de Vacaria controlam estoque.
insert into FIL (COD, NME, SGL, RAZ_SOC, CNPJ, INS_EST, CID, UF, CTL_EST, DTA_CAD)
values (1, 'Verzolan', 'VZL', 'Verzolan Frutas Ltda', '07.412.358/0001-70', '254.118.736', 'Fraiburgo', 'SC', 'Sim',
        to_date('02/03/2009', 'DD/MM/YYYY'));
insert into FIL (COD, NME, SGL, RAZ_SOC, CNPJ, INS_EST, CID, UF, CTL_EST, DTA_CAD)
values (2, 'Packing Vacaria', 'VAC', 'Verzolan Frutas Ltda', '07.412.358/0002-51', '154/0087321', 'Vacaria', 'RS', 'Sim',
        to_date('14/07/2014', 'DD/MM/YYYY'));
insert into FIL (COD, NME, SGL, RAZ_SOC, CNPJ, INS_EST, CID, UF, CTL_EST, DTA_CAD)
values (3, 'Escritório São Paulo', 'SPO', 'Verzolan Frutas Ltda', '07.412.358/0003-32', '117.845.302.110', 'São Paulo', 'SP', 'Não',
        to_date('05/05/2017', 'DD/MM/YYYY'));
insert into FIL (COD, NME, SGL, RAZ_SOC, CNPJ, INS_EST, CID, UF, CTL_EST, DTA_CAD)
values (4, 'Câmara Fria São Joaquim', 'SJQ', 'Verzolan Frutas Ltda', '07.412.358/0004-13', '257.390.114', 'São Joaquim', 'SC', 'Não',
        to_date('20/01/2021', 'DD/MM/YYYY'));

-- Versão dos dados 14, cifrada com a chave do programa.
insert into CFG (COD, VER_DAD, DTA_ATU, OBS)
values (1, '4D2C09', to_date('28/02/2025 19:40:00', 'DD/MM/YYYY HH24:MI:SS'), 'Atualizada pelo suporte');

insert into PRM_GER (COD, PST_BKP, PST_NFE, EML_ADM, ALQ_FUN_RUR, DIA_BKP)
values (1, 'D:\Backup', 'C:\Quintara\NFe', 'ti@verzolan.com.br', 1.5, 7);

-- Usuários: três administradores, um deles bloqueado.
insert into USU (IDT, NME, ADM, BLQ, EML, DTA_CAD)
values ('ADMIN', 'Administrador do Sistema', 'Sim', 'Não', 'ti@verzolan.com.br', to_date('02/03/2009', 'DD/MM/YYYY'));
insert into USU (IDT, NME, ADM, BLQ, EML, DTA_CAD)
values ('RSOUZA', 'Rogério de Souza', 'Sim', 'Não', 'rogerio.souza@verzolan.com.br', to_date('11/08/2012', 'DD/MM/YYYY'));
insert into USU (IDT, NME, ADM, BLQ, EML, DTA_CAD)
values ('LFERREIRA', 'Luciana Ferreira', 'Sim', 'Sim', 'luciana.ferreira@verzolan.com.br', to_date('03/02/2015', 'DD/MM/YYYY'));
insert into USU (IDT, NME, ADM, BLQ, EML, DTA_CAD)
values ('MPEREIRA', 'Márcia Pereira', 'Não', 'Não', 'marcia.pereira@verzolan.com.br', to_date('19/09/2016', 'DD/MM/YYYY'));
insert into USU (IDT, NME, ADM, BLQ, EML, DTA_CAD)
values ('BALANCA', 'Operador da Balança', 'Não', 'Não', null, to_date('14/07/2014', 'DD/MM/YYYY'));
insert into USU (IDT, NME, ADM, BLQ, EML, DTA_CAD)
values ('TOLIVEIRA', 'Tiago Oliveira', 'Não', 'Sim', 'tiago.oliveira@verzolan.com.br', to_date('01/04/2019', 'DD/MM/YYYY'));

-- Algumas telas do catálogo; a 250 é de uma versão antiga.
insert into TEL (NUM, NME, DES) values (1, 'CRA_EBL', 'Crachá da Embaladora');
insert into TEL (NUM, NME, DES) values (3, 'USU_LOG', 'Usuário Logados');
insert into TEL (NUM, NME, DES) values (27, 'PRM_GER', 'Parâmetros Gerais');
insert into TEL (NUM, NME, DES) values (111, 'CAD_EPT', 'Cadastro de Empreiteiro');
insert into TEL (NUM, NME, DES) values (115, 'CAD_CLI_FRN', 'Cadastro de Cliente/Fornecedor');
insert into TEL (NUM, NME, DES) values (131, 'CAD_FRT', 'Cadastro de Fruta');
insert into TEL (NUM, NME, DES) values (140, 'CAD_PDT', 'Cadastro de Produto');
insert into TEL (NUM, NME, DES) values (169, 'CAD_FIL', 'Cadastro de Filial');
insert into TEL (NUM, NME, DES) values (250, 'CAD_TAB_PRC', 'Cadastro de Tabela de Preço');
insert into TEL (NUM, NME, DES) values (400, 'MVT_FIT_RCT', 'Movimento Fitossanitário - Receituário');
insert into TEL (NUM, NME, DES) values (700, 'REL_AMX_BXA', 'Relatório de Almoxarifado - Baixa');

insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 1);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 3);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 27);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 140);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'ADMIN', 169);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (2, 'ADMIN', 1);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (2, 'ADMIN', 3);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (2, 'ADMIN', 140);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'RSOUZA', 131);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'RSOUZA', 140);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'RSOUZA', 400);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'RSOUZA', 700);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'LFERREIRA', 3);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'LFERREIRA', 27);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'MPEREIRA', 115);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'MPEREIRA', 140);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'MPEREIRA', 250);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (1, 'MPEREIRA', 700);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (2, 'MPEREIRA', 140);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (2, 'BALANCA', 131);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (2, 'BALANCA', 400);
insert into USU_ACE (FIL_COD, USU_IDT, TEL_NUM) values (3, 'TOLIVEIRA', 700);

-- Origem da mercadoria como estava antes da tabela nova: o código 1 no grupo
-- errado e três códigos que não valem mais.
insert into CST_A (COD, DES, ORI_COD) values (0, 'Nacional', 1);
insert into CST_A (COD, DES, ORI_COD) values (1, 'Estrangeira - Importação direta', 1);
insert into CST_A (COD, DES, ORI_COD) values (2, 'Estrangeira - Adquirida no mercado interno', 2);
insert into CST_A (COD, DES, ORI_COD) values (3, 'Nacional - Conteúdo de importação superior a 40%', 1);
insert into CST_A (COD, DES, ORI_COD) values (9, 'Provisório - revisar', 1);
insert into CST_A (COD, DES, ORI_COD) values (10, 'Importada - revenda', 2);

insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (1, 'Supermercados Bom Preço', 'Bom Preço Comércio de Alimentos S.A.', 'Cliente', '44.464.097/0001-69',
        'Porto Alegre', 'RS', 250000, to_date('10/03/2009', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (2, 'Irmãos Takahashi - Ceagesp', 'Takahashi Hortifrutícolas Ltda', 'Cliente', '21.246.633/0001-54',
        'São Paulo', 'SP', 80000, to_date('22/06/2011', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (3, 'Embalagens Serra Gaúcha', 'Serra Gaúcha Indústria de Embalagens Ltda', 'Fornecedor', '53.992.312/0001-95',
        'Caxias do Sul', 'RS', null, to_date('15/03/2009', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (4, 'Agropecuária Coxilha Rica', 'Agropecuária Coxilha Rica Ltda', 'Fornecedor', '88.366.946/0001-17',
        'Lages', 'SC', null, to_date('08/01/2013', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (5, 'João Batista Dall''Agnol', 'João Batista Dall''Agnol', 'Ambos', '402.655.486-40',
        'Fraiburgo', 'SC', 15000.5, to_date('12/02/2010', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (6, 'Irene Zanella Bortolini', 'Irene Zanella Bortolini', 'Fornecedor', '635.763.863-35',
        'Vacaria', 'RS', null, to_date('30/01/2015', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (7, 'Frutas del Valle', 'Frutas del Valle S.A.', 'Fornecedor', null,
        'Mendoza', 'EX', null, to_date('04/09/2018', 'DD/MM/YYYY'));
insert into CLI_FRN (COD, NME, RAZ_SOC, TPO, CNPJ_CPF, CID, UF, LMT_CRD, DTA_CAD)
values (8, 'Nordeste Hortifrúti', 'Distribuidora Nordeste Hortifrúti Ltda', 'Cliente', '07.480.894/0001-03',
        'Recife', 'PE', 120000, to_date('17/10/2020', 'DD/MM/YYYY'));

-- Produtos de origem nacional (1) e estrangeira (2); tipo 6 são defensivos.
-- Os códigos de origem estão como o cadastro deixou, alguns errados.
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (101, 'Maçã Gala Cat. 1 - caixa 18 kg', 1, 1, 0, 'CX', '0808.10.00', 18);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (102, 'Maçã Fuji Cat. 1 - caixa 18 kg', 1, 1, 1, 'CX', '0808.10.00', 18);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (103, 'Maçã Gala Industrial - granel', 1, 1, null, 'KG', '0808.10.00', 1);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (104, 'Pera Williams - caixa 18 kg (Argentina)', 2, 1, 0, 'CX', '0808.30.00', 18);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (105, 'Kiwi Hayward - caixa 10 kg (Chile)', 2, 1, 1, 'CX', '0810.50.00', 10);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (201, 'Caixa de papelão telescópica 18 kg', 1, 2, 0, 'UN', '4819.10.00', 0.42);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (202, 'Bandeja de polpa moldada - pacote 100', 2, 2, 2, 'PCT', '4823.70.00', 1.25);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (301, 'Cera de carnaúba para frutas', 1, 3, 0, 'L', '1521.10.00', 1);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (601, 'Fungicida pós-colheita Imazalil', 2, 6, 1, 'L', '3808.92.99', 1);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (602, 'Inibidor de etileno 1-MCP', 2, 6, 0, 'KG', '3808.93.29', 1);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (603, 'Inseticida biológico Bacillus thuringiensis', 1, 6, 0, 'L', '3808.91.99', 1);
insert into PDT (COD, DES, ORI_COD, TPO_COD, CST_A_COD, UND, NCM, PSO_LIQ)
values (901, 'Frete sobre vendas', null, 9, null, 'SV', null, null);

-- Romaneios de fevereiro. O 1003 guarda 10 caixas a menos que o saldo, o 1005
-- 12,5 kg de peso bruto a mais; o 1004 difere só na quarta casa decimal.
insert into ROM (NUM, ENT_DTA, FIL_COD, CLI_FRN_COD, PDT_COD, QDE, PSO_LIQ, PSO_BRU, ENT_QDE, ENT_PSO_LIQ, ENT_PSO_BRU, OBS)
values (1001, to_date('10/02/2025 08:15:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 5, 101, 200, 3600, 3800, 500, 9000, 9500, null);
insert into ROM (NUM, ENT_DTA, FIL_COD, CLI_FRN_COD, PDT_COD, QDE, PSO_LIQ, PSO_BRU, ENT_QDE, ENT_PSO_LIQ, ENT_PSO_BRU, OBS)
values (1002, to_date('11/02/2025 14:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 6, 102, 320, 5760.5, 6080.25, 320, 5760.5, 6080.25, null);
insert into ROM (NUM, ENT_DTA, FIL_COD, CLI_FRN_COD, PDT_COD, QDE, PSO_LIQ, PSO_BRU, ENT_QDE, ENT_PSO_LIQ, ENT_PSO_BRU, OBS)
values (1003, to_date('12/02/2025 07:50:00', 'DD/MM/YYYY HH24:MI:SS'), 2, 4, 101, 240, 4500, 4750, 400, 7200, 7600,
        'Conferência de estoque pendente');
insert into ROM (NUM, ENT_DTA, FIL_COD, CLI_FRN_COD, PDT_COD, QDE, PSO_LIQ, PSO_BRU, ENT_QDE, ENT_PSO_LIQ, ENT_PSO_BRU, OBS)
values (1004, to_date('12/02/2025 16:05:00', 'DD/MM/YYYY HH24:MI:SS'), 2, 6, 102, 50, 900.0004, 950, 50, 900, 950, null);
insert into ROM (NUM, ENT_DTA, FIL_COD, CLI_FRN_COD, PDT_COD, QDE, PSO_LIQ, PSO_BRU, ENT_QDE, ENT_PSO_LIQ, ENT_PSO_BRU, OBS)
values (1005, to_date('14/02/2025 09:20:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 5, 101, 200, 3600, 3812.5, 600, 10800, 11400, null);
insert into ROM (NUM, ENT_DTA, FIL_COD, CLI_FRN_COD, PDT_COD, QDE, PSO_LIQ, PSO_BRU, ENT_QDE, ENT_PSO_LIQ, ENT_PSO_BRU, OBS)
values (1006, to_date('15/02/2025 10:45:00', 'DD/MM/YYYY HH24:MI:SS'), 1, 4, 102, 0, 0, 0, 280, 5040, 5320, 'Romaneio encerrado');

insert into ROM_BXA (ROM_NUM, SEQ, DTA, QDE, PSO_LIQ, PSO_BRU, MTV)
values (1001, 1, to_date('11/02/2025', 'DD/MM/YYYY'), 100, 1800, 1900, 'Descarte - podridão');
insert into ROM_BXA (ROM_NUM, SEQ, DTA, QDE, PSO_LIQ, PSO_BRU, MTV)
values (1003, 1, to_date('13/02/2025', 'DD/MM/YYYY'), 100, 1800, 1900, 'Transferência para industrialização');
insert into ROM_BXA (ROM_NUM, SEQ, DTA, QDE, PSO_LIQ, PSO_BRU, MTV)
values (1003, 2, to_date('14/02/2025', 'DD/MM/YYYY'), 50, 900, 950, 'Descarte - dano mecânico');
insert into ROM_BXA (ROM_NUM, SEQ, DTA, QDE, PSO_LIQ, PSO_BRU, MTV)
values (1005, 1, to_date('15/02/2025', 'DD/MM/YYYY'), 100, 1800, 1900, 'Descarte - podridão');

insert into PDT_PED_ITE_BXA (PED_NUM, ITE, NUM, DTA, QDE, PSO_LIQ, PSO_BRU)
values (5001, 1, 1001, to_date('13/02/2025', 'DD/MM/YYYY'), 200, 3600, 3800);
insert into PDT_PED_ITE_BXA (PED_NUM, ITE, NUM, DTA, QDE, PSO_LIQ, PSO_BRU)
values (5002, 1, 1005, to_date('17/02/2025', 'DD/MM/YYYY'), 200, 3600, 3800);
insert into PDT_PED_ITE_BXA (PED_NUM, ITE, NUM, DTA, QDE, PSO_LIQ, PSO_BRU)
values (5002, 2, 1005, to_date('17/02/2025', 'DD/MM/YYYY'), 100, 1800, 1900);
insert into PDT_PED_ITE_BXA (PED_NUM, ITE, NUM, DTA, QDE, PSO_LIQ, PSO_BRU)
values (5003, 1, 1006, to_date('18/02/2025', 'DD/MM/YYYY'), 280, 5040, 5320);

-- USU_LOG fica vazia: cada linha dela nomeia um processo que a desconexão
-- encerraria nesta máquina.
