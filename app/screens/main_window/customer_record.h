#pragma once

#include "api/json.h"

// The customer record, taken out of a "customer" member when the service wrapped it in one. Throws
// MalformedReply when that member is not an object.
Json unwrapCustomer(Json record);
