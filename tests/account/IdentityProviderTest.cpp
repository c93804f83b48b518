/*
 * Checks which helper a BrainCloudIdentityHelper hands out for each authentication type. Anonymous
 * and Unknown must get an UnsupportedIdentityHelper, whose tasks end at once with an error or
 * false; the five providers must get another kind, and the same object on a repeated lookup. Both
 * tests capture the log, because the error lines a lookup writes are part of what is checked.
 */
#include <gtest/gtest.h>

#include "account/identity/BrainCloudIdentityHelper.h"
#include "account/identity/UnsupportedIdentityHelper.h"
#include "tests/foundation/LogCapture.h"

namespace {

using namespace Dozered::Account::Identity;
using ErrorType = QF::Auth::BrainCloud::BrainCloudAuthServiceErrorType;
using platform::backend::AuthenticationType;

// Nothing here steps frames, so this suits only tasks that are complete when the call returns.
template <class T>
T Finished(engine::Task<T> task) {
    // The stand-in finishes before the call returns.
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
}

TEST(IdentityProviderTest, ATypeWithoutImplementationIsServedByTheUnsupportedStandIn) {
    BrainCloudIdentityHelper frame;
    for (AuthenticationType type : {AuthenticationType::Anonymous, AuthenticationType::Unknown}) {
        SCOPED_TRACE(std::string(platform::backend::ToString(type)));
        // A new capture for each type, so that the counts of two below start from zero on every
        // pass.
        testlog::LogCapture log;
        EXPECT_FALSE(frame.IsAuthenticationTypeSupportedOnPlatform(type));
        const auto helper = frame.GetIdentityHelper(type);
        // The support query and the direct lookup must leave two of these lines between them.
        EXPECT_EQ(log.Count("[Error] [11] BrainCloudIdentityHelper.GetIdentityHelper: unsupported authentication type: '" +
                            std::string(platform::backend::ToString(type)) + "'"),
                  2);
        ASSERT_NE(dynamic_cast<UnsupportedIdentityHelper*>(helper.get()), nullptr);
        EXPECT_FALSE(helper->IsSupportedPlatform());
        // The braced list makes all five calls before the loop body first runs.
        for (auto result : {Finished(helper->AttachIdentity(QF::Auth::BrainCloud::LoginType::Manual, {})),
                            Finished(helper->Authenticate(AuthenticationParameters(QF::Auth::BrainCloud::LoginType::Silent,
                                                                                   true, {}, true))),
                            Finished(helper->SmartSwitchAuthenticate({})), Finished(helper->DetachIdentity({})),
                            Finished(helper->MergeIdentity({}))})
            EXPECT_EQ(result.ErrorType(), ErrorType::UnknownInternalError);
        EXPECT_FALSE(Finished(helper->IsExternalServiceLoggedIn({})));
        EXPECT_FALSE(Finished(helper->LoginExternalService(QF::Auth::BrainCloud::LoginType::Manual, {})));
        helper->LogoutExternalService();
        // Nothing of its own is logged: only the lookups were.
        EXPECT_EQ(log.Count("[Error]"), 2);
    }
}

TEST(IdentityProviderTest, TheFiveProvidersHaveTheirOwnImplementations) {
    BrainCloudIdentityHelper frame;
    testlog::LogCapture log;
    for (AuthenticationType type : {AuthenticationType::Universal, AuthenticationType::Facebook, AuthenticationType::Google,
                                    AuthenticationType::Apple, AuthenticationType::GameCenter}) {
        const auto helper = frame.GetIdentityHelper(type);
        EXPECT_EQ(dynamic_cast<UnsupportedIdentityHelper*>(helper.get()), nullptr);
        // The same implementation on every lookup of one frame.
        EXPECT_EQ(frame.GetIdentityHelper(type), helper);
    }
    // The capture spans the whole loop, so ten lookups, two for each provider, must log nothing.
    EXPECT_EQ(log.Text(), "");
}

}  // namespace
