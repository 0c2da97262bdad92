/*
 * Plugs the obstacle builder and the key attachment into two static hooks, through which the board
 * reaches them. Installing again assigns the same functions.
 */
#include "mechanics/customers/CustomerMechanics.h"

#include "gameplay/level/LevelHandler.h"
#include "levels/board/BoardComponents.h"
#include "mechanics/customers/CustomerKeyCondition.h"
#include "mechanics/customers/CustomerObstacles.h"

namespace mechanics::customers {

void InstallCustomerMechanics() {
    gameplay::LevelHandler::CustomerObstacleBuilder = [](gameplay::CustomerComponent* customer,
                                                         Kettlevane::Essentials::ConditionType kind) {
        // The result is dropped here; the builder itself logs a kind without settings.
        BuildCustomerObstacle(customer, kind);
    };
    levels::board::CustomerKeyConditionData::AttachKey = &AttachCustomerKey;
}

} // namespace mechanics::customers
