#include "data/ora/Compiler.h"

namespace ora {

// The dictionary of the connected user, read from the bookkeeping tables.
// Each view selects its columns as c1..cn, in the order listed.
const View* findView(const QString& name)
{
    static const std::vector<View> views = {
        {"DUAL", "SELECT 'X' AS c1", {{"DUMMY", VType::Text}}},
        {"USER_TABLES",
         "SELECT name AS c1, 'USERS' AS c2, 'VALID' AS c3, 'N' AS c4 FROM _ora_objects WHERE type = 'TABLE'",
         {{"TABLE_NAME", VType::Text}, {"TABLESPACE_NAME", VType::Text}, {"STATUS", VType::Text},
          {"TEMPORARY", VType::Text}}},
        {"USER_TAB_COLUMNS",
         "SELECT o.name AS c1, c.name AS c2, c.data_type AS c3, c.data_length AS c4, c.data_precision AS c5,"
         " c.data_scale AS c6, c.nullable AS c7, c.position AS c8, c.default_text AS c9, c.char_length AS c10,"
         " c.char_used AS c11 FROM _ora_columns c JOIN _ora_objects o ON o.id = c.table_id",
         {{"TABLE_NAME", VType::Text}, {"COLUMN_NAME", VType::Text}, {"DATA_TYPE", VType::Text},
          {"DATA_LENGTH", VType::Number}, {"DATA_PRECISION", VType::Number}, {"DATA_SCALE", VType::Number},
          {"NULLABLE", VType::Text}, {"COLUMN_ID", VType::Number}, {"DATA_DEFAULT", VType::Text},
          {"CHAR_LENGTH", VType::Number}, {"CHAR_USED", VType::Text}}},
        {"USER_CONSTRAINTS",
         "SELECT (SELECT value FROM _ora_settings WHERE name = 'user') AS c1, k.name AS c2, k.type AS c3,"
         " o.name AS c4, k.condition AS c5, 'ENABLED' AS c6, k.index_name AS c7,"
         " CASE WHEN k.generated = 1 THEN 'GENERATED NAME' ELSE 'USER NAME' END AS c8, 'VALIDATED' AS c9"
         " FROM _ora_constraints k JOIN _ora_objects o ON o.id = k.table_id",
         {{"OWNER", VType::Text}, {"CONSTRAINT_NAME", VType::Text}, {"CONSTRAINT_TYPE", VType::Text},
          {"TABLE_NAME", VType::Text}, {"SEARCH_CONDITION", VType::Text}, {"STATUS", VType::Text},
          {"INDEX_NAME", VType::Text}, {"GENERATED", VType::Text}, {"VALIDATED", VType::Text}}},
        {"USER_CONS_COLUMNS",
         "SELECT (SELECT value FROM _ora_settings WHERE name = 'user') AS c1, k.owner AS c2, o.name AS c3,"
         " c.name AS c4, CASE WHEN x.type = 'C' THEN NULL ELSE k.position END AS c5 FROM _ora_key_columns k"
         " JOIN _ora_objects o ON o.id = k.table_id"
         " JOIN _ora_columns c ON c.table_id = k.table_id AND c.column_id = k.column_id"
         " JOIN _ora_constraints x ON x.name = k.owner WHERE k.kind = 'C'",
         {{"OWNER", VType::Text}, {"CONSTRAINT_NAME", VType::Text}, {"TABLE_NAME", VType::Text},
          {"COLUMN_NAME", VType::Text}, {"POSITION", VType::Number}}},
        {"USER_INDEXES",
         "SELECT x.name AS c1, 'NORMAL' AS c2, (SELECT value FROM _ora_settings WHERE name = 'user') AS c3,"
         " o.name AS c4, 'TABLE' AS c5, x.uniqueness AS c6, 'VALID' AS c7, 'USERS' AS c8"
         " FROM _ora_indexes x JOIN _ora_objects o ON o.id = x.table_id",
         {{"INDEX_NAME", VType::Text}, {"INDEX_TYPE", VType::Text}, {"TABLE_OWNER", VType::Text},
          {"TABLE_NAME", VType::Text}, {"TABLE_TYPE", VType::Text}, {"UNIQUENESS", VType::Text},
          {"STATUS", VType::Text}, {"TABLESPACE_NAME", VType::Text}}},
        {"USER_IND_COLUMNS",
         "SELECT k.owner AS c1, o.name AS c2, c.name AS c3, k.position AS c4, 'ASC' AS c5 FROM _ora_key_columns k"
         " JOIN _ora_objects o ON o.id = k.table_id"
         " JOIN _ora_columns c ON c.table_id = k.table_id AND c.column_id = k.column_id WHERE k.kind = 'I'",
         {{"INDEX_NAME", VType::Text}, {"TABLE_NAME", VType::Text}, {"COLUMN_NAME", VType::Text},
          {"COLUMN_POSITION", VType::Number}, {"DESCEND", VType::Text}}},
        {"USER_SEQUENCES",
         "SELECT o.name AS c1, s.min_value AS c2, coalesce(s.max_value, '9999999999999999999999999999') AS c3,"
         " s.increment_by AS c4, s.cycle_flag AS c5, s.order_flag AS c6, s.cache_size AS c7, s.last_number AS c8"
         " FROM _ora_sequences s JOIN _ora_objects o ON o.id = s.id",
         {{"SEQUENCE_NAME", VType::Text}, {"MIN_VALUE", VType::Number}, {"MAX_VALUE", VType::Number},
          {"INCREMENT_BY", VType::Number}, {"CYCLE_FLAG", VType::Text}, {"ORDER_FLAG", VType::Text},
          {"CACHE_SIZE", VType::Number}, {"LAST_NUMBER", VType::Number}}},
        {"USER_OBJECTS",
         "SELECT name AS c1, type AS c2, 'VALID' AS c3 FROM _ora_objects"
         " UNION ALL SELECT name, 'INDEX', 'VALID' FROM _ora_indexes",
         {{"OBJECT_NAME", VType::Text}, {"OBJECT_TYPE", VType::Text}, {"STATUS", VType::Text}}},
    };
    for (const View& v : views)
        if (name == QLatin1String(v.name))
            return &v;
    return nullptr;
}

} // namespace ora
