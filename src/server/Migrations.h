// The schema, as numbered migrations that both engines run alike. A new
// version appends a migration; one that has run is never changed.
#pragma once

#include "server/SqlConnection.h"

namespace server {

// Runs the migrations the database has not had yet, each in a transaction,
// alone; returns the schema's version.
int migrate(SqlConnection& connection);

}  // namespace server
