/*
 * Declares the ora::err functions, each returning a finished ora::Error with its code and text
 * already set; what the caller then does with that Error is up to the caller. Parameterless
 * functions give fixed messages. Those taking names, paths or numbers splice them into the text,
 * adding quotes only where their own format supplies them. quoted and columnPath build the quoted
 * pieces that some of those parameters expect.
 */
#pragma once
// Oracle's error texts, in one place. Each function builds the full
// "ORA-NNNNN: ..." line exactly as Oracle 21c words it.

#include "data/ora/Error.h"

namespace ora::err {

// Pass code as the plain number and text as the message body only. For example, make(942, "table
// or view does not exist") yields "ORA-00942: table or view does not exist".
Error make(int code, const QString& text);   // "ORA-%05d: " + text

// Quotes a name as Oracle does inside messages: "NAME".
QString quoted(const QString& name);
// "OWNER"."TABLE"."COLUMN"
QString columnPath(const QString& owner, const QString& table, const QString& column);

// owner and constraint are printed unquoted and dot-joined inside parentheses, so pass plain
// names; passing quoted() output would put the quotes into the message.
Error uniqueViolated(const QString& owner, const QString& constraint);                 // 00001
Error invalidStatement();                                                               // 00900
Error invalidCreate();                                                                  // 00901
Error invalidDatatype();                                                                // 00902
Error invalidTableName();                                                               // 00903
// shown is printed verbatim before the colon, so the caller decides whether the identifier appears
// quoted, qualified or upper-cased.
Error invalidIdentifier(const QString& shown);                                          // 00904
Error missingKeyword();                                                                 // 00905
Error missingLeftParen();                                                               // 00906
Error missingRightParen();                                                              // 00907
Error invalidArgumentCount();                                                           // 00909
Error lengthTooLong();                                                                  // 00910
Error invalidCharacter();                                                               // 00911
Error tooManyValues();                                                                  // 00913
Error missingComma();                                                                   // 00917
Error ambiguousColumn();                                                                // 00918
Error invalidRelationalOperator();                                                      // 00920
Error unexpectedEnd();                                                                  // 00921
Error missingOrInvalidOption();                                                         // 00922
Error fromNotFound();                                                                   // 00923
Error missingBy();                                                                      // 00924
Error missingInto();                                                                    // 00925
Error missingValues();                                                                  // 00926
Error missingEqualSign();                                                               // 00927
Error missingSelect();                                                                  // 00928
Error missingIdentifier();                                                              // 00931
// Argument order is expected, then got. Both are printed as passed, so type names must already be
// in the wording the message should show.
Error inconsistentTypes(const QString& expected, const QString& got);                   // 00932
Error notProperlyEnded();                                                               // 00933
Error groupFunctionNotAllowed();                                                        // 00934
Error missingExpression();                                                              // 00936
Error notSingleGroup();                                                                 // 00937
Error invalidAlter();                                                                   // 00940
Error tableNotFound();                                                                  // 00942
Error notEnoughValues();                                                                // 00947
Error invalidDropOption();                                                              // 00950
Error nameInUse();                                                                      // 00955
Error duplicateColumn();                                                                // 00957
Error missingOn();                                                                      // 00969
Error missingSet();                                                                     // 00971
Error identifierTooLong();                                                              // 00972
Error notGroupByExpression();                                                           // 00979
Error columnNotAllowed();                                                               // 00984
Error mustNameExpression();                                                             // 00998
Error invalidLogon();                                                                   // 01017
// path goes inside parentheses as given; columnPath produces the quoted owner, table and column
// form.
Error cannotInsertNull(const QString& path);                                            // 01400
// Takes the same path form as cannotInsertNull; only the code and the surrounding words differ.
Error cannotUpdateToNull(const QString& path);                                          // 01407
Error columnListIndexed();                                                              // 01408
Error indexNotFound();                                                                  // 01418
Error numericOverflow();                                                                // 01426
Error singleRowSubquery();                                                              // 01427
Error setNeedsSubquery();                                                               // 01767
// The format adds single quotes around shown, so pass the argument text without quotes.
Error argumentOutOfRange(const QString& shown);                                         // 01428
Error columnExists();                                                                   // 01430
Error precisionExceeded();                                                              // 01438
Error mustBeEmptyToChangeType();                                                        // 01439
Error mustBeEmptyToDecrease();                                                          // 01440
Error cannotDecreaseLength();                                                           // 01441
Error alreadyNotNull();                                                                 // 01442
Error containsNulls();                                                                  // 01449
Error alreadyNull();                                                                    // 01451
Error uniqueIndexDuplicates();                                                          // 01452
// Carries only fixed text and tests no value; detecting the zero divisor is the caller's job
// before returning this.
Error divisorZero();                                                                    // 01476
Error invalidNumber();                                                                  // 01722
Error zeroLengthIdentifier();                                                           // 01741
Error missingDoubleQuote();                                                             // 01740
Error stringNotTerminated();                                                            // 01756
Error tableMustBeEmpty();                                                               // 01758
// The 1 to 38 range is part of the fixed text. Nothing is passed in or checked, so the caller must
// test the precision itself.
Error precisionOutOfRange();                                                            // 01727
// Likewise fixed text; the scale bounds in the message are not enforced here.
Error scaleOutOfRange();                                                                // 01728
Error invalidAlterTableOption();                                                        // 01735
Error orderByItemNumber();                                                              // 01785
Error incorrectResultColumns();                                                         // 01789
Error setOperandTypes();                                                                // 01790
Error notSelectedExpression();                                                          // 01791
Error dateFormatNotRecognized();                                                        // 01821
Error pictureEndsBefore();                                                              // 01830
Error dateNotValidForMonth();                                                           // 01839
Error inputTooShort();                                                                  // 01840
// The year limits live only in the message text; no year value is passed in or validated.
Error yearOutOfRange();                                                                 // 01841
Error notValidMonth();                                                                  // 01843
Error dayOfMonthRange();                                                                // 01847
Error hourRange();                                                                      // 01850
Error minuteRange();                                                                    // 01851
Error secondRange();                                                                    // 01852
Error nonNumericCharacter();                                                            // 01858
Error literalDoesNotMatch();                                                            // 01861
Error onlyOnePrimaryKey();                                                              // 02260
Error keyAlreadyExists();                                                               // 02261
Error constraintNameInUse();                                                            // 02264
Error sequenceNotAllowed();                                                             // 02287
Error sequenceNotFound();                                                               // 02289
// Uses the same unquoted (OWNER.CONSTRAINT) layout as uniqueViolated and the cannotValidate and
// cannotEnable functions below.
Error checkViolated(const QString& owner, const QString& constraint);                   // 02290
Error cannotValidateCheck(const QString& owner, const QString& constraint);             // 02293
Error cannotEnableNulls(const QString& owner, const QString& constraint);               // 02296
Error cannotValidateUnique(const QString& owner, const QString& constraint);            // 02299
Error indexEnforcesKey();                                                               // 02429
Error cannotValidatePrimaryKey(const QString& owner, const QString& constraint);        // 02437
Error noPrimaryKeyToDrop();                                                             // 02441
Error constraintNotFound();                                                             // 02443
Error unimplemented();                                                                  // 03001
Error resourceBusy();                                                                   // 00054
// arguments is appended after the fixed prefix with nothing added around it, so the caller formats
// the whole argument list.
Error internal(const QString& arguments);                                               // 00600
// path is shown without quotes, whereas cannotCreateFile's format wraps its path in single quotes.
Error fileVerification(const QString& path);                                            // 01122
Error literalTooLong();                                                                 // 01704
Error tooManyListExpressions();                                                         // 01795
Error readOnlyDatabase();                                                               // 16000
// maximum is printed as a plain decimal after the comma; the depth limit itself is compared by the
// caller, not here.
Error expressionTooDeep(int maximum);                                                   // 03095
// name is inserted unquoted; pass quoted(name) for a quoted display.
Error objectNotFound(const QString& name);                                              // 04043
Error currvalNotDefined(const QString& sequence);                                       // 08002
// sequenceExceedsMax and sequenceBelowMin both return code 8004, so code() alone cannot tell
// whether MAXVALUE or MINVALUE was crossed; compare text() instead.
Error sequenceExceedsMax(const QString& sequence);                                      // 08004
Error sequenceBelowMin(const QString& sequence);                                        // 08004
Error connectIdentifier();                                                              // 12154
// path fills the first marker, and actual and maximum follow as 64-bit decimals, so a path from
// columnPath appears before the two numbers.
Error tooLarge(const QString& path, qint64 actual, qint64 maximum);                     // 12899
Error dropAllColumns();                                                                 // 12983
Error multiColumnConstraint();                                                          // 12991

Error ambiguousColumnNaming();                                                          // 00960
Error dateAddedToDate();                                                                // 00975
Error insufficientPrivileges();                                                         // 01031
Error escapeLength();                                                                   // 01425
Error invalidNumberFormat();                                                            // 01481
// Takes no parameters, so the amount and tablespace shown in its message never change.
Error cannotExtendTable();                                                              // 01653
Error zeroLengthColumn();                                                               // 01723
Error floatPrecisionOutOfRange();                                                       // 01724
Error stringLiteralRequired();                                                          // 01780
Error tooManyColumns();                                                                 // 01792
Error notValidDayOfWeek();                                                              // 01846
Error dayOfYearRange();                                                                 // 01848
Error hour12Range();                                                                    // 01849
Error secondsInDayRange();                                                              // 01853
Error meridianRequired();                                                               // 01855
Error subqueryNotAllowed();                                                             // 02251
Error cannotAlterStart();                                                               // 02283
Error noSequenceOptions();                                                              // 02286
Error checkDateOrVariable();                                                            // 02436
// These sequence-option errors carry fixed text only; checks such as MINVALUE against MAXVALUE or
// a zero INCREMENT are made by the caller.
Error incrementNotNonZero();                                                            // 04002
Error minNotBelowMax();                                                                 // 04004
Error startBelowMin();                                                                  // 04006
Error startAboveMax();                                                                  // 04008
Error cacheTooSmall();                                                                  // 04010
Error constraintDoesNotExist();                                                         // 23292
Error datetimePrecisionOutOfRange();                                                    // 30088
// The format supplies single quotes around name, so pass it bare.
Error userNotFound(const QString& name);                                                // 01918
// The format wraps path in single quotes, unlike fileVerification.
Error cannotCreateFile(const QString& path);                                            // 01119

} // namespace ora::err
