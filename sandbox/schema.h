#pragma once

class Database;

// The version that createSchema() writes into the database header.
inline constexpr int schemaVersion = 1;

// The version of the schema in `database`; 0 for a new, empty database.
int storedSchemaVersion(const Database& database);

// Creates every table and index and records schemaVersion. Runs inside the caller's transaction.
void createSchema(const Database& database);
