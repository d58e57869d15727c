// The caller's message receiver: every message the kernel reports reaches it, with its context, in order; a null
// receiver or none registered leaves the messages to the sink alone. (That it is called on the reporting thread is
// tested through the real library, whose sink keeps nothing: the recording sink of these tests is one thread's.)
#include <string>
#include <vector>

#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A receiver's context: the messages it was given.
struct Received {
  std::vector<std::string> messages;
};

void Keep(const char* message, void* context) { static_cast<Received*>(context)->messages.emplace_back(message); }

constexpr char kNullUnitVector[] = "GUnitVector: tried to create a NULL unit vector";
constexpr char kDivideByZero[] = "GVector: trying to divide by 0.0";

class MessageSinkTest : public KernelTest {};

TEST_F(MessageSinkTest, ReceivesEveryMessageInOrderWithItsContext) {
  Received received;
  SetMessageSink(Keep, &received);
  BuildUnitVector(0, 0, 0);
  GVector{1, 2, 3} / 0.0;
  BuildUnitVector(0, 0, 0);
  EXPECT_THAT(received.messages, ElementsAre(kNullUnitVector, kDivideByZero, kNullUnitVector));
  // The recording sink of the tests still records each of them.
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kDivideByZero, kNullUnitVector));
}

TEST_F(MessageSinkTest, AFailureWithAStatusReachesTheReceiverAsWell) {
  Received received;
  SetMessageSink(Keep, &received);
  long status = 0;
  SetDistanceTolerance(1.0, &status);  // above the fit tolerance
  EXPECT_EQ(status, 2);
  ASSERT_EQ(received.messages.size(), 1u);
  EXPECT_EQ(received.messages[0], sink::Messages().at(0));
}

TEST_F(MessageSinkTest, ANewReceiverTakesThePlaceOfTheOldAndNullRestoresTheDefault) {
  Received first, second;
  SetMessageSink(Keep, &first);
  SetMessageSink(Keep, &second);
  BuildUnitVector(0, 0, 0);
  EXPECT_THAT(first.messages, IsEmpty());
  EXPECT_THAT(second.messages, ElementsAre(kNullUnitVector));

  SetMessageSink(nullptr, &second);
  BuildUnitVector(0, 0, 0);
  EXPECT_THAT(second.messages, ElementsAre(kNullUnitVector));
  EXPECT_EQ(sink::Count(), 2u);
}

TEST_F(MessageSinkTest, NothingIsReceivedWhileNoReceiverIsRegistered) {
  Received received;
  BuildUnitVector(0, 0, 0);  // before any registration
  SetMessageSink(Keep, &received);
  EXPECT_THAT(received.messages, IsEmpty());
}

}  // namespace
