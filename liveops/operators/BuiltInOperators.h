// The general-purpose operators of the client. The game decides whether and under which names to register them.
#pragma once

#include "liveops/operators/BaseOperator.h"
#include "platform/text/DateTime.h"

namespace liveops {

enum class RecurrenceType { None = 0, Hourly = 1, Daily = 2, Weekly = 3, Monthly = 4, Yearly = 5 };

// Passes while the tries since the last show are fewer than the frequency, under a capping of shows.
class FrequencyOperator final : public BaseOperator {
public:
    std::string Key() const override { return "Frequency"; }
    bool Evaluate(IBlackboard* blackboard) override;

protected:
    std::vector<FieldType> FieldTypes() const override { return {FieldType::Int, FieldType::Int}; }
    void CastFields(const Values& values) override;

private:
    int _frequency = 0;
    int _capping = 0;
};

// A purchase limit and a cooldown after the last purchase (local clock).
class PurchaseLimitOperator final : public BaseOperator {
public:
    std::string Key() const override { return "PurchaseLimit"; }
    bool Evaluate(IBlackboard* blackboard) override;

protected:
    std::vector<FieldType> FieldTypes() const override { return {FieldType::Int, FieldType::Int}; }
    void CastFields(const Values& values) override;

private:
    int _cooldownAfterPurchaseInHours = 0;
    int _purchaseLimit = 0;
};

// A window between two local dates, optionally repeating every interval of a recurrence until an end date.
class TimeOperator final : public BaseOperator {
public:
    std::string Key() const override { return "Time"; }
    bool Evaluate(IBlackboard* blackboard) override;

protected:
    std::vector<FieldType> FieldTypes() const override {
        return {FieldType::Text, FieldType::Text, FieldType::Text, FieldType::Int, FieldType::Text, FieldType::Text};
    }
    void CastFields(const Values& values) override;

private:
    bool ReadRecurrence(const Values& values);
    bool ReadActiveDays(const std::string& text);
    platform::TimeSpan Period() const;

    platform::DateTime _startTime, _endTime, _recurrenceEndTime;
    RecurrenceType _recurrenceType = RecurrenceType::None;
    int _recurrenceInterval = 1;
    std::vector<platform::DayOfWeek> _activeDays;
    platform::TimeSpan _eventSpan, _recurrenceSpan;
};

} // namespace liveops
