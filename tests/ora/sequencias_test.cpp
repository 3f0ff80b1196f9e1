// CREATE and ALTER SEQUENCE read their options alike: each option's rule holds
// in both, and each statement keeps what is its own (START WITH in CREATE,
// RESTART in ALTER).
#include "tests/ora/Banco_Ora.h"

namespace {

using Sequencias = Apoio::Banco_Ora;

TEST_F(Sequencias, OpcoesDeCriarEAlterar)
{
    Confere({
        {"create sequence S increment by 0", "ORA-04002: INCREMENT must be a non-zero integer"},
        {"create sequence S cache 1", "ORA-04010: the number of values to CACHE must be greater than 1"},
        {"create sequence S minvalue 10 maxvalue 5", "ORA-04004: MINVALUE must be less than MAXVALUE"},
        {"create sequence S start with 1 minvalue 3", "ORA-04006: START WITH cannot be less than MINVALUE"},
        {"create sequence S increment by -1 start with 5", "ORA-04008: START WITH cannot be more than MAXVALUE"},
        {"create sequence S bogus", "ORA-00922: missing or invalid option"},
        {"create sequence S keep noscale global nominvalue nocycle noorder", "0"},
        {"select S.nextval from dual", "NEXTVAL\n1"},

        {"alter sequence S increment by 0", "ORA-04002: INCREMENT must be a non-zero integer"},
        {"alter sequence S cache 1", "ORA-04010: the number of values to CACHE must be greater than 1"},
        {"alter sequence S minvalue 50 maxvalue 40", "ORA-04004: MINVALUE must be less than MAXVALUE"},
        {"alter sequence S start with 3", "ORA-02283: cannot alter starting sequence number"},
        {"alter sequence S", "ORA-02286: no options specified for ALTER SEQUENCE"},
        {"alter sequence S bogus", "ORA-00922: missing or invalid option"},
        {"alter sequence NAO_HA increment by 2", "ORA-02289: sequence does not exist"},
        {"alter sequence S restart start with 100 increment by 5 nocache nokeep", "0"},
        {"select S.nextval from dual", "NEXTVAL\n100"},
        {"select S.nextval from dual", "NEXTVAL\n105"},
        {"select INCREMENT_BY, CACHE_SIZE, MIN_VALUE from USER_SEQUENCES where SEQUENCE_NAME = 'S'",
         "INCREMENT_BY|CACHE_SIZE|MIN_VALUE\n5|0|1"},
        {"alter sequence S minvalue 7", "0"},
        {"alter sequence S nominvalue", "0"},
        {"select MIN_VALUE from USER_SEQUENCES where SEQUENCE_NAME = 'S'", "MIN_VALUE\n1"},
    });
}

} // namespace

// NEXTVAL takes one value per row however many places of the row name it, and
// CURRVAL in a row that takes NEXTVAL is that value, before or after it.
TEST_F(Sequencias, UmValorPorLinha)
{
    Prepara({"create sequence S", "create sequence Q start with 50", "create table T (N number)",
             "insert into T values (1)", "insert into T values (2)", "insert into T values (3)",
             "create table U (X number, Y number, Z number)"});
    Confere({
        {"select S.nextval, S.nextval from T order by N", "NEXTVAL|NEXTVAL\n1|1\n2|2\n3|3"},
        {"select S.currval, S.nextval, S.currval from T", "CURRVAL|NEXTVAL|CURRVAL\n4|4|4\n5|5|5\n6|6|6"},
        {"select S.currval from dual", "CURRVAL\n6"},
        {"select S.nextval, Q.nextval, S.nextval + 1 from dual", "NEXTVAL|NEXTVAL|S.NEXTVAL+1\n7|50|8"},
        {"insert into U values (S.nextval, S.nextval, S.currval)", "1"},
        {"insert into U values (S.currval, S.nextval, Q.nextval)", "1"},
        {"insert into U select S.nextval, N, S.nextval from T", "3"},
        {"update U set Z = S.nextval, Y = S.nextval where X < 12", "4"},
        {"select X, Y, Z from U order by X",
         "X|Y|Z\n8|13|13\n9|14|14\n10|15|15\n11|16|16\n12|3|12"},
        {"select S.currval from dual", "CURRVAL\n16"},
    });
}
