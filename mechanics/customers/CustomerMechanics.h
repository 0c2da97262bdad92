// Joins the customer mechanics to the board: held customers (ice, crate) for the level handler's deal, and customer
// keys for boxes whose cell carries one. Idempotent.
#pragma once

namespace mechanics::customers {

void InstallCustomerMechanics();

} // namespace mechanics::customers
