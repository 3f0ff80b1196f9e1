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
