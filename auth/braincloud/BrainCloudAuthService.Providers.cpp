/*
 * Offers the same five operations, authenticate, attach, detach, smart switch and merge, for each
 * of five identity providers. A method packs its arguments into Credentials, a builder turns them
 * into a deferred SDK call, and the generic operation checks the login state, runs the call and
 * maps the answer. Nothing is sent while the call is being built. The name passed along is used in
 * log messages and result mapping, so it should match the method it stands in.
 */
#include "auth/braincloud/BrainCloudAuthService.h"

// The provider family: each operation builds its one SDK call and hands it to
// the generic operation of its kind under its own name.

namespace QF::Auth::BrainCloud {
namespace {

using platform::backend::AuthenticationType;
using platform::backend::FailureCallback;
using platform::backend::IBrainCloudWrapper;
using platform::backend::SuccessCallback;
using Request = BrainCloudAuthService::Request;

// An identity as a provider issued it; Game Center has no token.
struct Credentials {
    // Tells brainCloud how to read the two strings below; the same id under another type is
    // another identity.
    AuthenticationType type;
    // The provider's user id, or the username for a Universal identity.
    std::string externalId;
    // The proof that goes with the id: an access or identity token, or the plain password for a
    // Universal identity, so it doesn't belong in logs.
    std::string token;
};

// The credentials are owned by the closure because it runs after this function has returned. The
// lambda isn't mutable, so they are passed on unchanged and only the callbacks are moved. With
// forceCreate true, brainCloud makes a new profile for an identity it doesn't know; with false it
// refuses the login.
Request AuthenticateCall(Credentials c, bool forceCreate) {
    return [c = std::move(c), forceCreate](IBrainCloudWrapper& w, SuccessCallback s, FailureCallback f) {
        w.Authenticate(c.type, c.externalId, c.token, forceCreate, std::move(s), std::move(f));
    };
}

// Has no forceCreate parameter: the flag is fixed to true in the place where AuthenticateCall
// passes the caller's choice.
Request SmartSwitchCall(Credentials c) {
    return [c = std::move(c)](IBrainCloudWrapper& w, SuccessCallback s, FailureCallback f) {
        w.SmartSwitchAuthenticate(c.type, c.externalId, c.token, true, std::move(s), std::move(f));
    };
}

// Goes to the identity service rather than to the wrapper's login, since it adds an identity to
// the profile that is already logged in.
Request AttachCall(Credentials c) {
    return [c = std::move(c)](IBrainCloudWrapper& w, SuccessCallback s, FailureCallback f) {
        w.IdentityService().AttachIdentity(c.type, c.externalId, c.token, std::move(s), std::move(f));
    };
}

// Takes the same arguments as AttachCall, but the server joins two profiles. The profile id in its
// answer is stored by MergeIdentity, so the two calls can't be swapped.
Request MergeCall(Credentials c) {
    return [c = std::move(c)](IBrainCloudWrapper& w, SuccessCallback s, FailureCallback f) {
        w.IdentityService().MergeIdentity(c.type, c.externalId, c.token, std::move(s), std::move(f));
    };
}

// Needs no token, only the type and id. continueAnonymous is handed through for the server to
// decide whether the profile may go on without this identity.
Request DetachCall(AuthenticationType type, std::string externalId, bool continueAnonymous) {
    return [type, externalId = std::move(externalId), continueAnonymous](IBrainCloudWrapper& w, SuccessCallback s,
                                                                         FailureCallback f) {
        w.IdentityService().DetachIdentity(type, externalId, continueAnonymous, std::move(s), std::move(f));
    };
}

}  // namespace

using Task = engine::Task<BrainCloudAuthServiceResult>;

// Valid only while logged out; otherwise the generic Authenticate returns AlreadyAuthenticated and
// sends nothing. An unknown Facebook user gets a new profile.
Task BrainCloudAuthService::AuthenticateFacebook(std::string fbUserId, std::string fbAuthToken, Token cancellationToken) {
    return Authenticate("AuthenticateFacebook", AuthenticateCall({AuthenticationType::Facebook, std::move(fbUserId), std::move(fbAuthToken)}, true), std::move(cancellationToken));
}

// Needs a login first, unlike AuthenticateFacebook, and gives NotAuthenticated without one.
Task BrainCloudAuthService::AttachFacebookIdentity(std::string fbUserId, std::string fbAuthToken, Token cancellationToken) {
    return AttachIdentity("AttachFacebookIdentity", AttachCall({AuthenticationType::Facebook, std::move(fbUserId), std::move(fbAuthToken)}), std::move(cancellationToken));
}

// The type is passed twice and must be the same both times: the first is looked up among the
// cached identity types, the second goes to the server. If Facebook isn't in that cache, the
// result is MissingIdentity and no request is sent.
Task BrainCloudAuthService::DetachFacebookIdentity(std::string fbUserId, bool continueAnonymous, Token cancellationToken) {
    return DetachIdentity(AuthenticationType::Facebook, "DetachFacebookIdentity",
                          DetachCall(AuthenticationType::Facebook, std::move(fbUserId), continueAnonymous),
                          std::move(cancellationToken));
}

// Starts from an existing login, but its answer is handled like a login's, so success raises the
// logged-in event again.
Task BrainCloudAuthService::SmartSwitchAuthenticateFacebook(std::string fbUserId, std::string fbAuthToken, Token cancellationToken) {
    return SmartSwitchAuthenticate("SmartSwitchAuthenticateFacebook", SmartSwitchCall({AuthenticationType::Facebook, std::move(fbUserId), std::move(fbAuthToken)}), std::move(cancellationToken));
}

// On success this takes a second request, which reloads the identities, before the merged event is
// raised.
Task BrainCloudAuthService::MergeFacebookIdentity(std::string fbUserId, std::string fbAuthToken, Token cancellationToken) {
    return MergeIdentity("MergeFacebookIdentity", MergeCall({AuthenticationType::Facebook, std::move(fbUserId), std::move(fbAuthToken)}), std::move(cancellationToken));
}

// The one login here that lets the caller choose whether a profile may be created. Passing false
// suits a check for an existing account, as an unknown Google user is then refused.
Task BrainCloudAuthService::AuthenticateGoogle(std::string userId, std::string authToken, bool createIfNotExist, Token cancellationToken) {
    return Authenticate("AuthenticateGoogle", AuthenticateCall({AuthenticationType::Google, std::move(userId), std::move(authToken)}, createIfNotExist), std::move(cancellationToken));
}

// Attaches to the current profile; it doesn't switch to another profile that already owns this
// Google identity.
Task BrainCloudAuthService::AttachGoogleIdentity(std::string userId, std::string authToken, Token cancellationToken) {
    return AttachIdentity("AttachGoogleIdentity", AttachCall({AuthenticationType::Google, std::move(userId), std::move(authToken)}), std::move(cancellationToken));
}

// The local check looks at the type alone. An id that isn't the attached one still reaches the
// server, whose refusal becomes the result.
Task BrainCloudAuthService::DetachGoogleIdentity(std::string googleUserId, bool continueAnonymous, Token cancellationToken) {
    return DetachIdentity(AuthenticationType::Google, "DetachGoogleIdentity",
                          DetachCall(AuthenticationType::Google, std::move(googleUserId), continueAnonymous),
                          std::move(cancellationToken));
}

// For a player who is already logged in; while logged out, AuthenticateGoogle is the call to use.
Task BrainCloudAuthService::SmartSwitchAuthenticateGoogle(std::string userId, std::string authToken, Token cancellationToken) {
    return SmartSwitchAuthenticate("SmartSwitchAuthenticateGoogle", SmartSwitchCall({AuthenticationType::Google, std::move(userId), std::move(authToken)}), std::move(cancellationToken));
}

// Unlike AttachGoogleIdentity, this may change which profile id is stored on the device.
Task BrainCloudAuthService::MergeGoogleIdentity(std::string userId, std::string authToken, Token cancellationToken) {
    return MergeIdentity("MergeGoogleIdentity", MergeCall({AuthenticationType::Google, std::move(userId), std::move(authToken)}), std::move(cancellationToken));
}

// The identity token from Sign in with Apple travels in the token field. Creation is always
// allowed here, unlike with Google.
Task BrainCloudAuthService::AuthenticateApple(std::string appleUserId, std::string identityToken, Token cancellationToken) {
    return Authenticate("AuthenticateApple", AuthenticateCall({AuthenticationType::Apple, std::move(appleUserId), std::move(identityToken)}, true), std::move(cancellationToken));
}

// An answer that refuses the attach is mapped by its own rule, separate from the one for logins.
Task BrainCloudAuthService::AttachAppleIdentity(std::string appleUserId, std::string identityToken, Token cancellationToken) {
    return AttachIdentity("AttachAppleIdentity", AttachCall({AuthenticationType::Apple, std::move(appleUserId), std::move(identityToken)}), std::move(cancellationToken));
}

// Takes the Apple user id without an identity token, so a detach needs no fresh sign-in with
// Apple.
Task BrainCloudAuthService::DetachAppleIdentity(std::string appleUserId, bool continueAnonymous, Token cancellationToken) {
    return DetachIdentity(AuthenticationType::Apple, "DetachAppleIdentity",
                          DetachCall(AuthenticationType::Apple, std::move(appleUserId), continueAnonymous),
                          std::move(cancellationToken));
}

// Takes a token as a login does, because the server has to verify the identity it switches to.
Task BrainCloudAuthService::SmartSwitchAuthenticateApple(std::string appleUserId, std::string identityToken, Token cancellationToken) {
    return SmartSwitchAuthenticate("SmartSwitchAuthenticateApple", SmartSwitchCall({AuthenticationType::Apple, std::move(appleUserId), std::move(identityToken)}), std::move(cancellationToken));
}

// The logged-in profile is one side of the merge; the Apple identity names the other.
Task BrainCloudAuthService::MergeAppleIdentity(std::string appleUserId, std::string identityToken, Token cancellationToken) {
    return MergeIdentity("MergeAppleIdentity", MergeCall({AuthenticationType::Apple, std::move(appleUserId), std::move(identityToken)}), std::move(cancellationToken));
}

// Game Center methods ask the caller for an id only, and the token field is filled with an empty
// string.
Task BrainCloudAuthService::AuthenticateGameCenter(std::string gameCenterId, Token cancellationToken) {
    return Authenticate("AuthenticateGameCenter", AuthenticateCall({AuthenticationType::GameCenter, std::move(gameCenterId), ""}, true), std::move(cancellationToken));
}

Task BrainCloudAuthService::AttachGameCenterIdentity(std::string gameCenterId, Token cancellationToken) {
    return AttachIdentity("AttachGameCenterIdentity", AttachCall({AuthenticationType::GameCenter, std::move(gameCenterId), ""}), std::move(cancellationToken));
}

// Has the same shape as the other detaches, as none of them needs a token.
Task BrainCloudAuthService::DetachGameCenterIdentity(std::string gameCenterId, bool continueAnonymous, Token cancellationToken) {
    return DetachIdentity(AuthenticationType::GameCenter, "DetachGameCenterIdentity",
                          DetachCall(AuthenticationType::GameCenter, std::move(gameCenterId), continueAnonymous),
                          std::move(cancellationToken));
}

Task BrainCloudAuthService::SmartSwitchAuthenticateGameCenter(std::string gameCenterId, Token cancellationToken) {
    return SmartSwitchAuthenticate("SmartSwitchAuthenticateGameCenter", SmartSwitchCall({AuthenticationType::GameCenter, std::move(gameCenterId), ""}), std::move(cancellationToken));
}

Task BrainCloudAuthService::MergeGameCenterIdentity(std::string gameCenterId, Token cancellationToken) {
    return MergeIdentity("MergeGameCenterIdentity", MergeCall({AuthenticationType::GameCenter, std::move(gameCenterId), ""}), std::move(cancellationToken));
}

// Username and password take the places of id and token. A username that brainCloud doesn't know
// yet creates an account with this password.
Task BrainCloudAuthService::AuthenticateUniversal(std::string username, std::string password, Token cancellationToken) {
    return Authenticate("AuthenticateUniversal", AuthenticateCall({AuthenticationType::Universal, std::move(username), std::move(password)}, true), std::move(cancellationToken));
}

// Gives the current profile a username and password with which it can be logged in to later.
Task BrainCloudAuthService::AttachUniversalIdentity(std::string username, std::string password, Token cancellationToken) {
    return AttachIdentity("AttachUniversalIdentity", AttachCall({AuthenticationType::Universal, std::move(username), std::move(password)}), std::move(cancellationToken));
}

// userId fills the same field as username does when attaching, so it is the username that belongs
// here.
Task BrainCloudAuthService::DetachUniversalIdentity(std::string userId, bool continueAnonymous, Token cancellationToken) {
    return DetachIdentity(AuthenticationType::Universal, "DetachUniversalIdentity",
                          DetachCall(AuthenticationType::Universal, std::move(userId), continueAnonymous),
                          std::move(cancellationToken));
}

Task BrainCloudAuthService::SmartSwitchAuthenticateUniversal(std::string username, std::string password, Token cancellationToken) {
    return SmartSwitchAuthenticate("SmartSwitchAuthenticateUniversal", SmartSwitchCall({AuthenticationType::Universal, std::move(username), std::move(password)}), std::move(cancellationToken));
}

// The password is needed because the server must verify the other account before joining it to
// this one.
Task BrainCloudAuthService::MergeUniversalIdentity(std::string username, std::string password, Token cancellationToken) {
    return MergeIdentity("MergeUniversalIdentity", MergeCall({AuthenticationType::Universal, std::move(username), std::move(password)}), std::move(cancellationToken));
}

}  // namespace QF::Auth::BrainCloud
